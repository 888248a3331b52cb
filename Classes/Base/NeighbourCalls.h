// Calls of neighbours that are not built yet. Their narrow stand-ins note
// each call here by name, so the tests of their callers see what was
// called and in which order; the real neighbours note nothing, and this
// file goes with the last stand-in. The latest 4096 notes are kept. Safe
// from any thread.
#pragma once

#include <string>
#include <vector>

void noteNeighbourCall(std::string name);
std::vector<std::string> neighbourCalls();
void clearNeighbourCalls();
