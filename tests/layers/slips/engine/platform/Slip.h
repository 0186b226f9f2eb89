#pragma once
// A slip the layer check must catch: the engine reaching into util/.
#include "util/Text.h"
