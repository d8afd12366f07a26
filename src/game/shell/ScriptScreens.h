#pragma once
#include <string>

// The headless script's `screen CLASS`: shows one of the game's screen classes through the
// game state's screen change. False with a reason for a class that is not a screen, or
// while the shell has no screen host yet (before the EULA is accepted).
bool showScreenForScript(const std::string& className, std::string& error);
