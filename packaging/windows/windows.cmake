# The Windows programs in one folder, beside the DLLs and Qt's plugins they need.
set(window_programs travon77-pc-en travon77-pc travon77-plain travon77-plain-rpm)
install(TARGETS ${window_programs} travon77-cli RUNTIME DESTINATION .)
