# Cross build for 64-bit Windows with Debian's MinGW-w64 (POSIX threads) against Qt for
# x86_64-w64-mingw32, unpacked by scripts/setup-windows.sh. The Qt folder is
# TRAVON77_QT_WINDOWS (a CMake or environment variable), else the setup script's cache folder.
if(NOT TRAVON77_QT_WINDOWS)
    if(DEFINED ENV{TRAVON77_QT_WINDOWS})
        set(TRAVON77_QT_WINDOWS "$ENV{TRAVON77_QT_WINDOWS}")
    elseif(DEFINED ENV{XDG_CACHE_HOME})
        set(TRAVON77_QT_WINDOWS "$ENV{XDG_CACHE_HOME}/travon77/qt6.4.2-mingw-w64-x86_64")
    else()
        set(TRAVON77_QT_WINDOWS "$ENV{HOME}/.cache/travon77/qt6.4.2-mingw-w64-x86_64")
    endif()
endif()
set(TRAVON77_QT_WINDOWS "${TRAVON77_QT_WINDOWS}" CACHE PATH "Qt for x86_64-w64-mingw32")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TRAVON77_QT_WINDOWS)
set(_qt_toolchain "${TRAVON77_QT_WINDOWS}/lib/cmake/Qt6/qt.toolchain.cmake")
if(NOT EXISTS "${_qt_toolchain}")
    message(FATAL_ERROR "No Qt for Windows in ${TRAVON77_QT_WINDOWS}: run scripts/setup-windows.sh "
        "(or set TRAVON77_QT_WINDOWS to a Qt 6 for x86_64-w64-mingw32)")
endif()
include("${_qt_toolchain}")

# pkg-config must not hand the host's Linux libraries to the Windows build.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/x86_64-w64-mingw32/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
