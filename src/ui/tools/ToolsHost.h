#pragma once

#include "SettingsPage.h"

/// What the technician's tools see of the main window, as the dispatcher sees it through its
/// own host: the port's state, the settings page shown, and the dispatcher's read of the
/// instrument's settings for comparison. The readouts and the settings read come to the tools
/// as calls from the window.
class ToolsHost
{
public:
    virtual ~ToolsHost() = default;
    /// Whether the serial port is open.
    virtual bool ToolsPortOpen() const = 0;
    /// The settings page as the window shows it.
    virtual SettingsPage ToolsSettingsPage() const = 0;
    /// Starts reading the instrument's settings for comparison; false while another operation
    /// runs.
    virtual bool ToolsStartComparison() = 0;
    /// Whether that reading is still going on.
    virtual bool ToolsComparisonRunning() const = 0;
};
