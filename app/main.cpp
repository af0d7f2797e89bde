/*
 * Passes the command line to sf::app::Main and returns its exit code.
 */
#include "app/App.h"

int main(int argc, char** argv) { return sf::app::Main(argc, argv); }
