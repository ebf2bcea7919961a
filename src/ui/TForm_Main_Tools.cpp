// The window's side of the technician's tools: what they see of the window, and the
// dispatcher's settings read for comparison.
#include "TForm_Main.h"

#include "operations/SettingsBlock.h"
#include "ports/NetworkPortName.h"
#include "ports/PortSurvey.h"
#include "ports/PortSystem.h"
#include "ui/tools/TechnicianTools.h"

void TForm_Main::CompareSettings(const OperationResult &result)
{
    if (const Protocol::InstrumentSettings *block = result.reply.Settings())
        Tools->SettingsForComparison(DecodeSettingsBlock(*block));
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
    return Operations->RunningOperation() == Operation::ReadSettingsForComparison;
}

PortInfo TForm_Main::ToolsPortInfo() const
{
    PortInfo info;
    if (!PortOpen || !ListBox_ComPortLista->currentItem())
        return info;
    info.path = ListBox_ComPortLista->currentItem()->text();
    // A device server's port has no adapter on this computer.
    if (NetworkPortName::IsNetworkName(info.path))
        return info;
    // The survey that listed the port knows its adapter; the system's files tell it where
    // there was none, without trying the port, which is open.
    if (const PortInfo *found = Choice.survey().find(info.path))
        info = *found;
    else if (platform.portSystem)
        info = PortList::Identify(*platform.portSystem, info.path);
    return info;
}

bool TForm_Main::ToolsStartReadout()
{
    return Operations->ReadPulses();
}

bool TForm_Main::ToolsReadoutRunning() const
{
    return Operations->RunningOperation() == Operation::ReadPulses;
}

IntervalUnit TForm_Main::ToolsIntervalUnit() const
{
    if (!profile.unitChoice)
        return IntervalUnit::Ms;
    return RadioButton_RPM->isChecked() ? IntervalUnit::Rpm : IntervalUnit::Ms;
}

PortSurvey TForm_Main::ToolsSurveyPorts()
{
    if (platform.portSystem)
        return PortList::Survey(*platform.portSystem);
    // Without the system's explanations the enumeration's ports are all there is.
    PortSurvey survey;
    for (const QString &path : platform.enumeratePorts()) {
        PortInfo port;
        port.path = path;
        port.canOpen = true;
        port.reason = PortReason::None;
        survey.ports << port;
    }
    return survey;
}

bool TForm_Main::ToolsSelectPort(const QString &path)
{
    if (!Choice.found(path))
        return false;
    ShowSelectedPort();
    return true;
}
