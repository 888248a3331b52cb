// Calls of neighbours that are not built yet. Their narrow stand-ins note
// each call here by name, so the tests of their callers see what was
// called and in which order; the real neighbours note nothing, and this
// file goes with the last stand-in. The latest 4096 notes are kept. Safe
// from any thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

void noteNeighbourCall(std::string name);
std::vector<std::string> neighbourCalls();
void clearNeighbourCalls();
// Runs before each later note is kept, with its name, so a test can look
// at the state of a real neighbour between two stand-in calls; an empty
// one removes it. It must not note calls itself.
void setNeighbourCallProbe(std::function<void(const std::string&)> probe);
