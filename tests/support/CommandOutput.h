#pragma once

#include <cstdio>
#include <string>

namespace vantrel::test
{
// Runs a shell command and returns what it wrote to its standard output.
inline std::string commandOutput (const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen (command.c_str(), "r"))
    {
        char buffer[1024];
        while (fgets (buffer, sizeof (buffer), pipe) != nullptr)
            output += buffer;
        pclose (pipe);
    }
    return output;
}
} // namespace vantrel::test
