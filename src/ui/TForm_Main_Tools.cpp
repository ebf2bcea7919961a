// The window's side of the technician's tools: the dispatcher's settings read for comparison.
#include "TForm_Main.h"

#include "tools/TechnicianTools.h"

void TForm_Main::CompareSettings()
{
    Tools->SettingsForComparison();
}
