#include "app/Application.hpp"
#include "app/CommandLine.hpp"
#include "app/ErrorLineBuffer.hpp"
#include "app/GraphicalDisplay.hpp"
#include "app/MapCatalog.hpp"
#include "replay/ReplayReader.hpp"

#include <SFML/System/Err.hpp>

#include <exception>
#include <iostream>
#include <memory>

int main(int argc, char* argv[])
{
    // SFML reports on its own error stream from the music's thread as well as from this one, and
    // a failing sound device makes it report without end: its messages pass through one guarded
    // buffer, the first few only. Made before any SFML object and never destroyed, since SFML may
    // report until the process's very end.
    static ErrorLineBuffer& sfmlMessages = *new ErrorLineBuffer(std::cerr, PassedErrorLines);
    sf::err().rdbuf(&sfmlMessages);
    try
    {
        const CommandLine commandLine(argc, argv);
        if (const std::optional<int> status = commandLine.answer(std::cout, std::cerr))
            return *status;
        // A replay that cannot be played is refused before anything else.
        std::optional<Replay> replay;
        if (const std::optional<std::string>& replayPath = commandLine.replayPath())
        {
            try
            {
                replay = ReplayReader::readFile(*replayPath);
            }
            catch (const ReplayError& error)
            {
                std::cerr << "quarantide: replay '" << *replayPath << "' cannot be played: " << error.what()
                          << std::endl;
                return 1;
            }
        }
        // Without a display the window cannot open: that is said before any file is read.
        const GraphicalDisplay display;
        // A map without humans or without zombies is no game: refused before the window opens.
        const std::optional<std::string>& mapPath = commandLine.mapPath();
        if (mapPath)
        {
            if (const std::optional<std::string> refusal = MapCatalog::refusal(*mapPath))
            {
                std::cerr << *refusal << std::endl;
                return 1;
            }
        }
        // The Application is large (it holds the world and its snapshots' owner), so it lives on the heap.
        // Without a map argument it plays the game's own map.
        auto application = replay    ? std::make_unique<Application>(*replay)
                           : mapPath ? std::make_unique<Application>(*mapPath)
                                     : std::make_unique<Application>();
        application->run();
    }
    catch (const std::exception& error)
    {
        std::cerr << "\nEXCEPTION: " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
