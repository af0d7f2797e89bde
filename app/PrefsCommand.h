// `skyfire prefs …`: shows and edits the player's stored progress, for players and support.
//   list                       every key with its type and value, a line each, tab-separated,
//                              with backslash, tab, newline and return escaped
//   get KEY                    the value (exit 1 when nothing is stored under KEY)
//   set KEY VALUE              a key of the game's takes the type the game reads it as (another
//                              type is refused); any other key keeps its type; a new one takes
//                              --int, --float or --text, else what VALUE looks like;
//                              VALUE "-" is standard input, less one final newline
//   reset                      deletes everything after asking on stdin (not with --yes)
// list and get only look: they make no store and move no bad one aside, and say what they found
// instead (exit 1 when there is no store yet, 2 when it cannot be read or is corrupt). set and
// reset make a missing store and start afresh from a corrupt one, as the game does.
// --prefs DIR, anywhere among the words, picks the store's directory. Errors exit with 2.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace sf::app {

// `args` are the words after "prefs".
int RunPrefsCommand(const std::vector<std::string>& args);
int RunPrefsCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace sf::app
