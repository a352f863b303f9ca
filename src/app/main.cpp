#include "app/Application.hpp"

#include <exception>
#include <iostream>
#include <memory>

int main()
{
    try
    {
        // The Application is large (it holds the world and its snapshots' owner), so it lives on the heap.
        auto application = std::make_unique<Application>();
        application->run();
    }
    catch (const std::exception& error)
    {
        std::cerr << "\nEXCEPTION: " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
