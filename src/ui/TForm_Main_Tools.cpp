// The window's side of the technician's tools: what they see of the window, and the
// dispatcher's settings read for comparison.
#include "TForm_Main.h"

#include "SettingsBlock.h"
#include "tools/TechnicianTools.h"

void TForm_Main::CompareSettings()
{
    Tools->SettingsForComparison(DecodeSettingsBlock(&Engine->ReplyData[2]));
}

bool TForm_Main::ToolsPortOpen() const
{
    return PortOpen;
}

SettingsPage TForm_Main::ToolsSettingsPage() const
{
    return ReadSettingsPage();
}

bool TForm_Main::ToolsStartComparison()
{
    return Operations->ReadSettingsForComparison();
}

bool TForm_Main::ToolsComparisonRunning() const
{
    return Operations->OpStep == 170 || Operations->OpStep == 171;
}
