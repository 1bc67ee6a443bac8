/*
 * Sets and unsets environment variables for the lifetime of one object. The constructor saves each
 * variable's current value (nullopt when it is absent) and then applies the change; the destructor
 * writes the saved values back through the same helper.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::test
{
// Sets or unsets environment variables for one scope and puts the previous values back after it.
class ScopedEnvironment
{
public:
    using Changes = std::vector<std::pair<std::string, std::optional<std::string>>>; // nullopt: unset

    explicit ScopedEnvironment (const Changes& changes)
    {
        for (const auto& [name, value] : changes)
        {
            const char* old = std::getenv (name.c_str());
            previous.emplace_back (name, old != nullptr ? std::optional<std::string> (old) : std::nullopt);
            apply (name, value);
        }
    }

    ~ScopedEnvironment()
    {
        // The reverse order matters when a name is listed twice: its first record holds the value
        // from before the scope, and that record is applied last.
        for (auto it = previous.rbegin(); it != previous.rend(); ++it)
            apply (it->first, it->second);
    }

    ScopedEnvironment (const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator= (const ScopedEnvironment&) = delete;

private:
    static void apply (const std::string& name, const std::optional<std::string>& value)
    {
        if (value.has_value())
            setenv (name.c_str(), value->c_str(), 1);
        else
            unsetenv (name.c_str());
    }

    Changes previous;
};
} // namespace vantrel::test
