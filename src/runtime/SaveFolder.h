#pragma once
#include <string>

// Where the player's records live on the desktop, apart from the game's installed data.
namespace rt {

// $XDG_STATE_HOME/catgame, by default ~/.local/state/catgame.
std::string defaultSaveDir();
// Where earlier versions kept the records: $XDG_DATA_HOME/catgame, by default ~/.local/share/catgame
// (the installed data's own folder for an install into ~/.local).
std::string earlierSaveDir();

// True when the two folders are one, or one lies inside the other (after symbolic links).
bool foldersOverlap(const std::string& a, const std::string& b);

struct Adoption {
    int moved = 0;
    std::string problem;  // empty when every record found was moved
    bool busy = false;    // a running game holds the earlier folder: nothing was moved
};

// Moves the records found at the top of `from` (record files and the copies set aside beside
// them) into `to`, while `to` holds no record yet or an earlier move was cut short; nothing
// else is touched. When `from` is, holds or lies in `dataDir`, only files that the game wrote
// (owner-only ones) are taken. A record that `to` already has stays in `from`.
Adoption adoptRecords(const std::string& from, const std::string& to, const std::string& dataDir);

}  // namespace rt
