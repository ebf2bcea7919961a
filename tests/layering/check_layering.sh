#!/bin/sh
# What the layers may see of each other, read from the sources: above the operations only the
# value of an operation that ended is read, never the transaction engine's buffers or state;
# the protocol stands on Qt Core alone.
# Usage: check_layering.sh SOURCE_DIR
cd "${1:?source dir}" || exit 2
status=0
if grep -rnE 'Engine->|ReplyData|RequestBuffer|KuldVeszResult' \
    src/ui src/history src/session src/finder src/report cli; then
    echo "these lines reach into the transaction engine; take the operation's value instead" >&2
    status=1
fi
if grep -rnE '#include "(base|link|ports|files|operations|monitor|history|session|finder|report|ui)/' \
    src/protocol; then
    echo "the protocol includes another folder's header" >&2
    status=1
fi
if grep -nE 'Qt6::(Gui|Widgets|Network|SerialPort|Sql|Test)|travon77_[a-z]+' src/protocol/CMakeLists.txt \
    | grep -v 'travon77_protocol'; then
    echo "the protocol links more than Qt Core" >&2
    status=1
fi
exit $status
