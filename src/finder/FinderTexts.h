#pragma once

#include "InstrumentFinder.h"

/// The words of the finder's result, in English or in Hungarian.
namespace FinderTexts {

/// The verdict in a few words; CannotOpen with its reason.
QString Verdict(const FindResult &result, Language language);

/// A fixed English key of the verdict for machine-readable output: "instrument",
/// "other-device", "invalid-reply", "silent", "cannot-open".
QString Key(ProbeVerdict verdict);

/// The results, one "<path>: <verdict>" per entry, joined by "; ".
QString Summary(const QList<FindResult> &results, Language language);

} // namespace FinderTexts
