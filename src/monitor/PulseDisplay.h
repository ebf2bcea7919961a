#pragma once

#include "base/Colour.h"
#include "protocol/PulseReadout.h"

#include <QLocale>
#include <QString>
#include <array>
#include <optional>

/// The unit of the pulse intervals. Profiles without the unit choice always show Ms; None is
/// the state of the unit radio buttons when a settings file cleared both.
enum class IntervalUnit { Ms, Rpm, None };

/// A value label's caption and font size.
struct ValueText
{
    QString text;
    int pointSize = 12;

    bool operator==(const ValueText &) const = default;
};

/// A fault indicator of an input row: its colours and whether it is enabled (greyed when not).
struct IndicatorState
{
    Colour background = Colour::ButtonFace;
    Colour text = Colour::WindowText;
    bool enabled = false;

    bool operator==(const IndicatorState &) const = default;
};

/// A general error indicator: only its colours change, never its enabled state.
struct ErrorIndicatorState
{
    Colour background = Colour::ButtonFace;
    Colour text = Colour::WindowText;

    bool operator==(const ErrorIndicatorState &) const = default;
};

/// Captions of an input row that follow the interval unit.
struct UnitCaptions
{
    QString unit; ///< Label_RPMn
    QString timeOutCaption; ///< Label_7700TimeOutn

    bool operator==(const UnitCaptions &) const = default;
};

/// What one readout shows on one input row.
struct InputView
{
    bool lightLamp = false; ///< light the activity lamp and restart its 500 ms timer
    IndicatorState open; ///< Label_7700Szakadasn
    IndicatorState shortCircuit; ///< Label_7700Zarlatn
    IndicatorState timeOut; ///< Label_7700TimeOutn
    IndicatorState overflow; ///< Label_7700Overflown
    ValueText counter; ///< Label_7700Szamlalon
    std::optional<ValueText> interval; ///< Label_7700Idon; absent: leave the label as it is

    bool operator==(const InputView &) const = default;
};

/// What one good readout shows on the pulse page, to be applied in the order of the members:
/// lamps, fault indicators, counters, intervals, current errors with the first-initialisation
/// buttons, latched errors, data source.
struct PulseView
{
    std::array<InputView, 8> inputs;
    std::array<ErrorIndicatorState, 8> currentErrors; ///< Label_7700AltHibaBit0..7
    bool firstInitialisationVisible = false; ///< Button_GyariElsoInic and Button_GyariElsoInicB
    std::array<ErrorIndicatorState, 8> latchedErrors; ///< Label_7700MegorzodoAltHibaBit0..7
    quint8 dataSource = 0;

    bool operator==(const PulseView &) const = default;
};

/// One of the four fault flags of an input row, as a member of InputView.
using FaultFlag = IndicatorState InputView::*;

/// The pulse page as it stands between readouts: the last good readout's view (none before the
/// first) and the activity lamps, which a readout lights and their timers darken. What the page
/// says in words is read from here, not from the colours it was painted with.
struct PulsePageState
{
    std::optional<PulseView> shown;
    std::array<bool, 8> activityLit {};

    /// Whether the fault flag of the input (0 … 7) is up.
    bool FaultActive(int input, FaultFlag fault) const;
    /// Whether the general error bit (0 … 7) is shown set, now or until cleared.
    bool CurrentError(int bit) const;
    bool LatchedError(int bit) const;
};

/// Pattern "# ### ### ##0": groups of three digits from the right, separated by one space.
QString FormatGrouped(quint64 value);

/// A counter: 8 points from 1 000 000 on, else 12.
ValueText CounterText(quint32 counter);
/// An interval in ms: "-" for 0xFFFFFFFF (no interval measured), 8 points from 1 000 000 on.
ValueText IntervalMsText(quint32 interval);
/// An interval as revolutions per minute, 60 000 / t: whole from 10 on, one decimal below,
/// with the locale's decimal separator; "-" for t = 0; in either case the fixed "0.0" when
/// the input's time-out bit is set. Always 12 points.
ValueText IntervalRpmText(quint32 interval, bool timedOut, const QLocale &locale);

/// Formats like the patterns "0" (decimals 0) and "0.0" (decimals 1): the value is taken to
/// 15 significant digits and then rounded half away from zero.
QString FormatFixed(double value, int decimals, const QLocale &locale);

IndicatorState FaultIndicator(bool set);
ErrorIndicatorState ErrorIndicator(bool set);
/// The "1. inicializálás" buttons show while the settings or the measured data were lost.
bool FirstInitialisationVisible(quint8 ErrorBits);
/// Captions after choosing a unit; nothing changes for None.
std::optional<UnitCaptions> UnitCaptionsFor(IntervalUnit unit);

PulseView BuildPulseView(const PulseReadout &readout, IntervalUnit unit, const QLocale &locale);
