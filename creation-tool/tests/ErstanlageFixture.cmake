# CTest fixture for a created database (cmake -P mode).
#   ACTION=create: drops a leftover database DB, runs ERSTANLAGE into it and checks its output.
#   ACTION=drop:   drops DB.
set(client_args -h 127.0.0.1 -P ${PORT} -u root -pQXW -e "DROP DATABASE IF EXISTS ${DB}")
execute_process(COMMAND ${CLIENT} ${client_args} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dropping ${DB} on port ${PORT} failed: ${err}")
endif()
if(ACTION STREQUAL "create")
  execute_process(COMMAND ${ERSTANLAGE} -mdbpass QXW -mdbport ${PORT} -mdbdb ${DB}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  set(expected "Erzeuge Datenbank...\nErzeuge Tabellen...\nErzeuge Trigger...\nFüge Grunddaten ein\n")
  if(NOT rc EQUAL 0 OR NOT out STREQUAL expected)
    message(FATAL_ERROR "Erstanlage on port ${PORT} ended with ${rc}:\n${out}")
  endif()
endif()
