#pragma once
// Marks the drop target that sells the item dropped on it.
#include "platform/Component.h"

class RecycleCell final : public Component {};
