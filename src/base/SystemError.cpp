/*
 * Builds a SystemError from a code, a text or the thread's last error; the FromCode() and Last()
 * overloads all end in Of(), which stores what it gets unchecked.
 */
#include "SystemError.h"

SystemError SystemError::Of(Kind kind, int code, const QString &systemText)
{
    SystemError error;
    error.kind = kind;
    error.code = code;
    error.systemText = systemText;
    return error;
}

SystemError SystemError::FromCode(int code)
{
    return FromCode(code, code == 0 ? QString() : TextOfCode(code));
}

SystemError SystemError::FromCode(int code, const QString &systemText)
{
    // Code 0 gives Kind::None, yet failed() still holds if the text is not empty.
    return Of(code == 0 ? Kind::None : KindOfCode(code), code, systemText);
}

SystemError SystemError::Last()
{
    return FromCode(LastCode());
}

SystemError SystemError::Last(const QString &systemText)
{
    return FromCode(LastCode(), systemText);
}
