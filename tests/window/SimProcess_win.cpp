// The simulator program on Windows: it cannot be stopped in its tracks, only ended.
#include "WindowFixture.h"

void SimProcess::freeze() { }

void SimProcess::kill()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished(PtyWindowFixture::Patience);
}
