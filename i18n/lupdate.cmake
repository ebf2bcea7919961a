# Runs lupdate over the code, the one place that says where texts are marked and how.
#   -DLUPDATE=<lupdate> -DSOURCE=<source folder> -DOUT=<file.ts>
#       writes every marked text, fresh, into OUT; any warning of lupdate (a text it cannot take,
#       an id that is no literal) fails.
#   -DLUPDATE=<lupdate> -DSOURCE=<source folder> -DUPDATE=ON
#       takes new and changed texts into the English and Hungarian files and drops vanished ones.
set(folders ${SOURCE}/src ${SOURCE}/app ${SOURCE}/cli)
set(options -silent -locations none -tr-function-alias qtTrId+=trId)
if(UPDATE)
    execute_process(COMMAND ${LUPDATE} ${options} -no-obsolete ${folders}
        -ts ${SOURCE}/i18n/travon77_en.ts ${SOURCE}/i18n/travon77_hu.ts
        RESULT_VARIABLE rc)
else()
    file(REMOVE ${OUT})
    execute_process(COMMAND ${LUPDATE} ${options} ${folders} -ts ${OUT}
        RESULT_VARIABLE rc ERROR_VARIABLE warnings)
    if(warnings)
        message(FATAL_ERROR "lupdate warns:\n${warnings}")
    endif()
endif()
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${rc})")
endif()
