#pragma once
// Named configuration entries and A/B tests with their default values, answered by enumeration id. A debug key
// overrides an entry for the rest of the run; the update event tells listeners that new values have arrived.
// The static look-ups reach the one instance that registered itself on creation.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "services/Decision.h"

enum class ConfigId { InterDebrief = 0, InterSetup = 1, InterFromLvl = 2 };
enum class AbTestId { None = 0, InterShow = 1, BannerShow = 2 };

std::string_view EnumName(ConfigId aId);
std::string_view EnumName(AbTestId aId);

class RemoteConfig final : public Component {
public:
    static constexpr std::string_view SENDER = "[RemoteConfig]";

    enum class Kind { ABTest = 0, Config = 1 };

    struct DecisionItem {
        std::string key;
        Ref<Decision> decision;

        void DeclareFields(Fields& aFields)
        {
            aFields.Authored("key", key);
            aFields.Authored("decision", decision);
        }
    };

    // A missing entry comes back as this record with its defaults: an A/B test with no name and no decisions.
    struct ConfigItem {
        Kind kind = Kind::ABTest;
        std::string name;
        std::string defaultValue;
        std::string comment;
        bool isEditComment = false;
        bool isOpened = false;
        std::vector<DecisionItem> decisions;

        void DeclareFields(Fields& aFields)
        {
            aFields.Authored("kind", kind)
                .Authored("name", name)
                .Authored("defaultValue", defaultValue)
                .Authored("comment", comment)
                .Authored("isEditComment", isEditComment)
                .Authored("isOpened", isOpened)
                .Authored("decisions", decisions);
        }
    };

    std::vector<ConfigItem> configs;
    OwnedEvent<RemoteConfig> EventConfigUpdate;

    void DeclareFields(Fields& aFields) override { aFields.Authored("configs", configs); }
    void Awake() override;

    // The new values' entry point for a remote configuration service.
    void RemoteConfigUpdatedHandler();

    // Null, after the assertion "Not initialized yet!", when no instance has registered.
    static RemoteConfig* Current();
    static bool IsInitialized();
    // Replaces any callback stored earlier; it runs once, at the next update.
    static void OnConfigUpdate(std::function<void()> aCallback);

    template <class T>
    static void SetDebugKey(T aId, std::string_view aValue)
    {
        SetDebugKeyByName(EnumName(aId), aValue);
    }
    template <class T>
    static std::optional<std::string> GetKey(T aId)
    {
        return GetKeyByName(EnumName(aId));
    }
    template <class T>
    static std::optional<std::string> GetConfig(T aId)
    {
        return GetConfigByName(EnumName(aId));
    }
    // aResult brings both the expected count and the defaults; it is only filled when the counts agree.
    template <class T>
    static void GetConfig(T aId, char aSeparator, std::vector<std::string>& aResult)
    {
        GetConfigByName(EnumName(aId), aSeparator, aResult);
    }
    // -1 when the value is not a decimal 32-bit integer.
    template <class T>
    static int GetConfigAsInt(T aId)
    {
        return GetConfigAsIntByName(EnumName(aId));
    }
    // Parts that do not parse keep the caller's value.
    template <class T>
    static void GetConfigAsInt(T aId, char aSeparator, std::vector<int>& aResult)
    {
        GetConfigAsIntByName(EnumName(aId), aSeparator, aResult);
    }
    template <class T>
    static ConfigItem GetConfigItem(T aId)
    {
        return GetConfigItemByName(EnumName(aId));
    }
    // Nothing when not initialized; else the decisions' keys in table order.
    template <class T>
    static std::optional<std::vector<std::string>> GetKeys(T aId)
    {
        return GetKeysByName(EnumName(aId));
    }
    template <class T>
    static Decision* GetDecision(T aId)
    {
        return GetDecisionByName(EnumName(aId));
    }

    static void SetDebugKeyByName(std::string_view aName, std::string_view aValue);
    static std::optional<std::string> GetKeyByName(std::string_view aName);
    static std::optional<std::string> GetConfigByName(std::string_view aName);
    static void GetConfigByName(std::string_view aName, char aSeparator, std::vector<std::string>& aResult);
    static int GetConfigAsIntByName(std::string_view aName);
    static void GetConfigAsIntByName(std::string_view aName, char aSeparator, std::vector<int>& aResult);
    static ConfigItem GetConfigItemByName(std::string_view aName);
    static std::optional<std::vector<std::string>> GetKeysByName(std::string_view aName);
    static Decision* GetDecisionByName(std::string_view aName);

    // Decimal, optional sign, surrounding spaces allowed; false (aOut untouched) otherwise or on overflow.
    static bool TryParseInt(std::string_view aText, int& aOut);

private:
    std::function<void()> _configUpdateCallback;
};

template <>
struct EnumNames<RemoteConfig::Kind> {
    static constexpr const char* names[] = {"ABTest", "Config"};
    static constexpr int count = 2;
};
