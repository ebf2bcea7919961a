# Sourced: what a Windows program of the build needs to run under Wine here. The prefix
# (WINEPREFIX, else TRAVON77_WINEPREFIX) and the Qt folder (TRAVON77_QT_WINDOWS, else the setup
# script's cache) come from the caller; DLLs are found on WINEPATH (Qt's, then the compiler's
# libstdc++, libgcc_s_seh and libwinpthread), Qt's plugins through WINEQT_PLUGIN_PATH (Wine
# drops QT_* variables on the way in and passes WINEQT_* as QT_*).
: "${TRAVON77_QT_WINDOWS:=${XDG_CACHE_HOME:-$HOME/.cache}/travon77/qt6.4.2-mingw-w64-x86_64}"
export WINEPREFIX=${WINEPREFIX:-${TRAVON77_WINEPREFIX:?no Wine prefix named}}
export WINEPATH="Z:$TRAVON77_QT_WINDOWS/bin;Z:/usr/lib/gcc/x86_64-w64-mingw32/12-posix;Z:/usr/x86_64-w64-mingw32/lib"
export WINEQT_PLUGIN_PATH="Z:$TRAVON77_QT_WINDOWS/plugins"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
