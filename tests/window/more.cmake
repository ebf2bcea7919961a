# The serial-port panel, program start and close, and the settings files through the window.
travon77_add_test(tst_window_port SOURCES tst_window_port.cpp LIBS travon77_windowfixture)
travon77_add_test(tst_window_files SOURCES tst_window_files.cpp LIBS travon77_windowfixture)
