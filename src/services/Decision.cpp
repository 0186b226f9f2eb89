/*
 * Each override only logs which of the two test branches ran.
 */
#include "services/Decision.h"

#include "core/ADebug.h"

void DecisionA::Execute() { ADebug::Log("Test decision A."); }

void DecisionB::Execute() { ADebug::Log("Test decision B."); }
