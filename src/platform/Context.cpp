#include "platform/Context.h"

std::size_t Context::NewSlot()
{
    static std::size_t next = 0;
    return next++;
}

std::vector<std::unique_ptr<Context::HolderBase>>& Context::Entries()
{
    static std::vector<std::unique_ptr<HolderBase>> entries;
    return entries;
}

std::vector<std::size_t>& Context::CreationOrder()
{
    static std::vector<std::size_t> order;
    return order;
}

void Context::Reset()
{
    // State destroyed here may still ask for other state, so take one entry out at a time.
    auto& order = CreationOrder();
    while (!order.empty()) {
        const std::size_t slot = order.back();
        order.pop_back();
        std::unique_ptr<HolderBase> doomed = std::move(Entries()[slot]);
        // Before the state goes: no kept pointer may reach it, and a destructor asking for it makes it anew.
        ++s_epoch;
        doomed.reset();
    }
}
