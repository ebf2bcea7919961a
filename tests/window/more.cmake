# The serial-port panel, program start and close, and the settings files through the window.
travon77_add_test(tst_window_port SOURCES tst_window_port.cpp LIBS travon77_windowfixture)
travon77_add_test(tst_window_files LINUX_ONLY SOURCES tst_window_files.cpp LIBS travon77_windowfixture)
# Ports that explain themselves, through the system seam; its screenshots join the window's.
travon77_add_test(tst_window_portexplained LINUX_ONLY SOURCES tst_window_portexplained.cpp
    LIBS travon77_windowfixture)
if(TARGET tst_window_portexplained)
    target_compile_definitions(tst_window_portexplained PRIVATE
        TRAVON77_SCREENSHOTS="${CMAKE_BINARY_DIR}/tests/ui/screenshots")
endif()
# Serial device servers' ports added to the list, their connection's wait and margin.
travon77_add_test(tst_window_networkport SOURCES tst_window_networkport.cpp
    LIBS travon77_windowfixture)
