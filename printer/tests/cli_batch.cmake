# Runs the Quadrello program as scripts do: an empty command line ends at once, and batch
# failures give one line and a non-zero status without leaving a file.
file(REMOVE_RECURSE ${WORK} ${WORK}-in)
file(MAKE_DIRECTORY ${WORK})

function(expect_run expected_status expected_text)
  execute_process(COMMAND ${QUADRELLO} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 60)
  if(NOT status STREQUAL expected_status)
    message(FATAL_ERROR "Quadrello ${ARGN}: status ${status}, expected ${expected_status}\n${out}${err}")
  endif()
  if(NOT expected_text STREQUAL "" AND NOT err MATCHES "${expected_text}")
    message(FATAL_ERROR "Quadrello ${ARGN}: expected '${expected_text}' on standard error, got:\n${err}")
  endif()
endfunction()

set(ENV{QT_QPA_PLATFORM} "")
set(ENV{DISPLAY} "")
expect_run(0 "")
expect_run(0 "" "   ")
expect_run(1 "Impossibile leggere la sessione" --output ${WORK}/a.docx ${WORK}/nessuna.test)
# The fixture session names a bank that is in none of the banks' folders.
expect_run(1 "non si trova in nessuna delle cartelle delle banche" --output ${WORK}/b.docx ${DATA}/sei_domande.test)
expect_run(2 "--layout" --output ${WORK}/c.docx --layout 3 ${DATA}/sei_domande.test)
expect_run(2 "manca --output" ${DATA}/sei_domande.test --topics)
expect_run(2 "opzione sconosciuta" --output ${WORK}/d.docx --colore ${DATA}/sei_domande.test)
# A file that is not a session is refused as a wrong argument is, and no document is made.
file(MAKE_DIRECTORY ${WORK}-in)
file(WRITE ${WORK}-in/rumore.test "PK un archivio, o un testo qualsiasi\n")
expect_run(2 "non è una sessione" --output ${WORK}/e.docx ${WORK}-in/rumore.test)
file(GLOB left ${WORK}/*)
if(left)
  message(FATAL_ERROR "files left behind: ${left}")
endif()
