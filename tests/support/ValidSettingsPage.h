#pragma once

#include "files/SettingsPage.h"

/// A settings page that passes validation in every profile: every choice made, every edit a
/// number within its limits, and the inputs different from one another and from the simulated
/// instrument's factory settings.
SettingsPage ValidSettingsPage();

/// The valid page the command line's tests write and report: its values are the ones their
/// outputs name. parity is the MODBUS parity item (0 none, 1 even, 2 odd).
SettingsPage ConfiguredSettingsPage(int parity);
