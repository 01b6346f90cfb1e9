// tobrelin: the game's executable. Plays in a window, or runs a script headless; see Usage().

#include <iostream>

#include "App.h"
#include "CommandLine.h"

int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::ParseCommandLine(argc, argv, options, error)) {
        std::cerr << "tobrelin: " << error << "\n" << app::Usage();
        return app::EXIT_BAD_USAGE;
    }
    app::App application(std::move(options));
    return application.Run();
}
