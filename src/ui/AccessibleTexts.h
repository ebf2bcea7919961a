#pragma once

#include "base/BuildProfile.h"

#include <QString>

/// What the window says to assistive tools (screen readers, automation) beyond its visible
/// captions: the names of controls whose caption alone does not tell them apart, and the
/// states of its lamps, flags and readouts in words. English in pc-en, Hungarian in the other
/// profiles. "%1" in an input pattern is the input number 1 … 8.
struct AccessibleTexts
{
    QString input; ///< "%1" the input number, "%2" the thing: "IN%1 %2"

    // Controls of an input; radio groups, edits and the debounce box take their captions.
    QString desiredValue;
    QString selectCounter;
    QString counter;
    QString interval;
    QString unit;
    QString overflow;
    QString timeOut;
    QString openCircuit;
    QString shortCircuit;
    QString activity;

    // The general error flags: "%1" the flag's caption.
    QString currentError;
    QString latchedError;

    // Lamps and groups without a caption of their own.
    QString txLamp;
    QString rxLamp;
    QString portLamp;
    QString pages;
    QString serialPortGroup;
    QString fileGroup;
    QString instrumentGroup;
    QString portHint; ///< why ports that exist cannot be opened

    // States and readings.
    QString lit;
    QString dark;
    QString portOpen;
    QString portClosed;
    QString active;
    QString inactive;
    QString notRead; ///< a readout before the first reading ("???")
    QString noInterval; ///< no time measured between two pulses ("-")
    QString pulses; ///< "%1" the counter
};

/// The accessible texts of a build profile.
const AccessibleTexts &AccessibleTextsFor(BuildProfile profile);
