// `skyfire prefs …`: shows and edits the player's stored progress, for players and support.
//   list                       every key with its type and value, a line each, tab-separated,
//                              with backslash, tab, newline and return escaped
//   get KEY                    the value (exit 1 when nothing is stored under KEY)
//   set KEY VALUE              keeps the key's type; a new key takes --int, --float or --text,
//                              else the type the game uses for it, else what VALUE looks like;
//                              VALUE "-" is standard input, less one final newline
//   reset                      deletes everything after asking on stdin (not with --yes)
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
