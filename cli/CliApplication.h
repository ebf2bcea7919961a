#pragma once

#include <QCoreApplication>
#include <memory>

/// The application object of a run: a core application for the commands that only talk to the
/// instrument, and for the report, which draws pages and so needs the toolkit's fonts, a GUI
/// application on the offscreen platform, so that no display is needed. argc must outlive it.
std::unique_ptr<QCoreApplication> CreateApplication(int &argc, char **argv);
