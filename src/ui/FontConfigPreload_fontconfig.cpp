#include "FontConfigPreload.h"

#include <fontconfig/fontconfig.h>

// FcInit loads the configuration once per process and publishes it atomically; a second
// caller finds it loaded and returns at once, so Qt's own call later costs nothing.
FontConfigPreload::FontConfigPreload()
    : m_thread([] { FcInit(); })
{ }

FontConfigPreload::~FontConfigPreload()
{
    wait();
}

void FontConfigPreload::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
