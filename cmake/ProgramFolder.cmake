# Files the build generates into the program folder:
# - from the schema definition in code: the meet template ReviVor5.xxx, the
#   Ver4.6-layout template OldReviVor5.xxx and DBCheck.ini. The generator links the
#   program's library, so any change to the schema rebuilds it and the files are written
#   again; nothing of them is kept by hand.
# - from help/Help.md: the user's guide Help.pdf, opened by ﾍﾙﾌﾟ表示.

add_executable(make_templates ${CMAKE_SOURCE_DIR}/tools/make_templates.cpp)
target_link_libraries(make_templates PRIVATE miora_core)
set_target_properties(make_templates PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

# The guide needs only Qt's text and PDF classes, not the program's library.
add_executable(make_help ${CMAKE_SOURCE_DIR}/tools/make_help.cpp
                         ${CMAKE_SOURCE_DIR}/src/platform/desktop/RuntimeFolder.cpp)
target_include_directories(make_help PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(make_help PRIVATE Qt6::Gui)
set_target_properties(make_help PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(MIORA_TEMPLATE_FILES
    ${MIORA_BIN_DIR}/ReviVor5.xxx
    ${MIORA_BIN_DIR}/OldReviVor5.xxx
    ${MIORA_BIN_DIR}/DBCheck.ini)

add_custom_command(
  OUTPUT ${MIORA_TEMPLATE_FILES}
  COMMAND make_templates ${MIORA_BIN_DIR}
  DEPENDS make_templates
  COMMENT "Generating the meet templates and DBCheck.ini into the program folder"
  VERBATIM)

add_custom_command(
  OUTPUT ${MIORA_BIN_DIR}/Help.pdf
  COMMAND make_help ${CMAKE_SOURCE_DIR}/help/Help.md ${MIORA_BIN_DIR}/Help.pdf
  DEPENDS make_help ${CMAKE_SOURCE_DIR}/help/Help.md
  COMMENT "Writing the user's guide Help.pdf into the program folder"
  VERBATIM)

add_custom_target(program_folder_files ALL DEPENDS ${MIORA_TEMPLATE_FILES} ${MIORA_BIN_DIR}/Help.pdf)

# The program (and so every test executable, which depends on it) finds them in place.
add_dependencies(miora program_folder_files)
