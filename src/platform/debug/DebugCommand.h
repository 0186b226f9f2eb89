#pragma once
// A command of the in-game debug console: a name, the variables the console lets the developer edit, a setup
// call when the console takes the command in, and Execute when the developer runs it.
#include <functional>
#include <string>
#include <vector>

struct DebugVariable {
    enum class Kind { Int, Bool };
    std::string name;
    Kind kind = Kind::Int;
    int* intValue = nullptr;
    bool* boolValue = nullptr;
};

class DebugVariables {
public:
    DebugVariables& Int(std::string aName, int& aValue)
    {
        _list.push_back({std::move(aName), DebugVariable::Kind::Int, &aValue, nullptr});
        return *this;
    }
    DebugVariables& Bool(std::string aName, bool& aValue)
    {
        _list.push_back({std::move(aName), DebugVariable::Kind::Bool, nullptr, &aValue});
        return *this;
    }
    const std::vector<DebugVariable>& list() const { return _list; }

private:
    std::vector<DebugVariable> _list;
};

class DebugCommand {
public:
    virtual ~DebugCommand() = default;
    virtual std::string name() const = 0;
    virtual void DeclareVariables(DebugVariables& /*aVariables*/) {}
    virtual void InitDefaultVariableValue() {}
    virtual void Execute() = 0;
};
