/*
 * Sets the window's title when it is created and, for an English profile, replaces its texts. The
 * click and timer handlers below it have empty bodies, so calling one of them leaves the window's
 * state unchanged.
 */
#include "TForm_Main.h"

void TForm_Main::FormCreate()
{
    // The title is set first for either language. The English texts are applied after it, so
    // anything both calls set ends up as ApplyEnglishTexts leaves it.
    SetTitle();
    if (profile.english())
        ApplyEnglishTexts();
}

void TForm_Main::FormClose() { }
void TForm_Main::Button_PortokLekerdezeseClick() { }
void TForm_Main::Button_MegnyitasClick() { }
void TForm_Main::Button_BezarasClick() { }
void TForm_Main::Button_FileMegnyitasClick() { }
void TForm_Main::Button_FileMentesClick() { }
void TForm_Main::Button_KX7700GyariBeallClick() { }
void TForm_Main::Button_KX7700AktBeallKiolvasasClick() { }
void TForm_Main::Button_KX7700LetoltesClick() { }
void TForm_Main::Button_GyariElsoInicClick() { }
void TForm_Main::Button_7700ImpulzusKiolvasasClick() { }
void TForm_Main::Button_7700HibabitTorlesClick() { }
void TForm_Main::Button_7700ImpulzusertekBeirasClick() { }
void TForm_Main::SpeedButton_7700ErtekBeiras1Click(QObject *) { }
void TForm_Main::RadioButton_msClick() { }
void TForm_Main::RadioButton_RPMClick() { }
void TForm_Main::Timer_TXTimer() { }
void TForm_Main::Timer_RXTimer() { }
void TForm_Main::Timer_KuldVeszTimer() { }
void TForm_Main::Timer_KuldVesz_TimeOutTimer() { }
void TForm_Main::Timer_ValaszVarasLekezelesTimer() { }
void TForm_Main::Timer_MacroTimer() { }
void TForm_Main::Timer_FolyamatosKiolvasasTimer() { }
void TForm_Main::Timer_KX7700Imp1Timer(Timer *) { }
