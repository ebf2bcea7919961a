#pragma once

#include <thread>

/// Reads the system's font configuration on a thread of its own while the application object
/// starts. Parsing the configuration and scanning the font cache is the largest single cost of
/// the first text a window measures, and nothing else in start-up needs it; done beside the
/// platform's start-up it is ready by the time the window is built. Harmless where the
/// platform uses no fontconfig: the library then simply stays loaded.
class FontConfigPreload
{
public:
    /// Starts reading the configuration.
    FontConfigPreload();
    /// Waits for the reading to end.
    ~FontConfigPreload();
    FontConfigPreload(const FontConfigPreload &) = delete;
    FontConfigPreload &operator=(const FontConfigPreload &) = delete;

    /// Waits for the reading to end; call it before the first text is measured, so that the
    /// window's thread does not read the same configuration a second time.
    void wait();

private:
    std::thread m_thread;
};
