# Writes the manual page devour.6 from what `devour --help` prints, so the page and the help
# list the same options with the same words. Run by the build:
#   cmake -DPROGRAM=path/to/devour -DOUTPUT=devour.6 -DVERSION=x.y.z -DDATE=YYYY-MM-DD -P ManPage.cmake
#
# The help's layout is what is read: "Usage: ..." first, then the description up to the first
# heading; a heading is an unindented line ending in ":"; an option is a line "  -NAME [ARG]"
# with its text after two or more spaces, going on over more deeply indented lines; "Exit
# status: ..." becomes its own section; any other unindented line is a paragraph.
cmake_minimum_required(VERSION 3.25)

foreach(var PROGRAM OUTPUT VERSION DATE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ManPage.cmake needs -D${var}=...")
  endif()
endforeach()

execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help ERROR_VARIABLE err
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (${status}): ${err}")
endif()

# Roff text: backslashes and hyphens escaped, option names in bold, and a leading dot or quote
# kept from being read as a request. Brackets and semicolons were swapped out for the walk.
function(roff out text)
  string(REPLACE "@SEMI@" ";" text "${text}")
  string(REPLACE "@OPEN@" "[" text "${text}")
  string(REPLACE "@CLOSE@" "]" text "${text}")
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|[ (,'])(--?[a-z][a-z0-9-]*)" "\\1@B@\\2@R@" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REPLACE "@B@" "\\fB" text "${text}")
  string(REPLACE "@R@" "\\fR" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# "--data-dir DIR" or "--help, -h": names in bold, a placeholder in italics, a literal in bold.
function(roff_option out line)
  set(result "")
  string(REGEX MATCH "^(-[^ ]*(, -[^ ]*)*)( (.*))?$" _ "${line}")
  set(names "${CMAKE_MATCH_1}")
  set(arg "${CMAKE_MATCH_4}")
  string(REPLACE ", " ";" names "${names}")
  foreach(name IN LISTS names)
    string(REPLACE "-" "\\-" name "${name}")
    if(NOT result STREQUAL "")
      string(APPEND result ", ")
    endif()
    string(APPEND result "\\fB${name}\\fR")
  endforeach()
  if(NOT arg STREQUAL "")
    string(REPLACE "-" "\\-" arg "${arg}")
    if(arg MATCHES "[A-Z]")
      string(APPEND result " \\fI${arg}\\fR")
    else()
      string(APPEND result " \\fB${arg}\\fR")
    endif()
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

string(REPLACE ";" "@SEMI@" help "${help}")
string(REPLACE "[" "@OPEN@" help "${help}")
string(REPLACE "]" "@CLOSE@" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
list(POP_FRONT lines usage)
if(NOT usage MATCHES "^Usage: ([^ ]+)(.*)$")
  message(FATAL_ERROR "${PROGRAM} --help does not start with 'Usage: ...' but '${usage}'")
endif()
set(name "${CMAKE_MATCH_1}")
set(synopsis_args "${CMAKE_MATCH_2}")
string(STRIP "${synopsis_args}" synopsis_args)
string(REPLACE "@OPEN@" "[" synopsis_args "${synopsis_args}")
string(REPLACE "@CLOSE@" "]" synopsis_args "${synopsis_args}")
string(REGEX REPLACE "([a-z]+)" "\\\\fI\\1\\\\fR" synopsis_args "${synopsis_args}")

set(description "")
set(body "")
set(section "")
set(text "")       # the paragraph or option text being gathered
set(option "")     # the option whose text it is, if any
set(options "")    # every option's usage line, for the check below

# Ends the paragraph or option being gathered.
macro(flush)
  if(NOT text STREQUAL "")
    roff(rendered "${text}")
    if(section STREQUAL "")
      string(APPEND description "${rendered}\n")
    elseif(NOT option STREQUAL "")
      roff_option(option_roff "${option}")
      string(APPEND body ".TP\n${option_roff}\n${rendered}\n")
    else()
      string(APPEND body ".PP\n${rendered}\n")
    endif()
  endif()
  set(text "")
  set(option "")
endmacro()

foreach(line IN LISTS lines)
  if(line STREQUAL "")
    flush()
    if(section STREQUAL "" AND NOT description STREQUAL "")
      string(APPEND description ".PP\n")
    endif()
  elseif(line MATCHES "^Exit status: (.*)$")
    flush()
    string(APPEND body ".SH EXIT STATUS\n")
    set(section "EXIT STATUS")
    set(text "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^([^ ].*):$")
    flush()
    roff(heading "${CMAKE_MATCH_1}")
    if(body STREQUAL "")
      string(APPEND body ".SH OPTIONS\n")
    endif()
    string(APPEND body ".SS ${heading}\n")
    set(section "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  (-[^ ]+( [^ ]+)*)(  +(.*))?$" AND NOT section STREQUAL "")
    flush()
    set(option "${CMAKE_MATCH_1}")
    set(text "${CMAKE_MATCH_4}")
    list(APPEND options "${option}")
  elseif(line MATCHES "^   +(.*)$" AND NOT option STREQUAL "")
    string(APPEND text " ${CMAKE_MATCH_1}")
  elseif(line MATCHES "^[^ ]")
    if(section STREQUAL "" OR NOT option STREQUAL "")
      flush()
    endif()
    if(text STREQUAL "")
      set(text "${line}")
    else()
      string(APPEND text " ${line}")
    endif()
  else()
    message(FATAL_ERROR "${PROGRAM} --help: a line the manual page cannot place: '${line}'")
  endif()
endforeach()
flush()
if(options STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} --help lists no options")
endif()
string(REGEX REPLACE "(\\.PP\n)+$" "" description "${description}")

# The whatis line: the description's first sentence.
string(REGEX MATCH "^[^.]*" summary "${description}")
string(REGEX REPLACE "^An? " "" summary "${summary}")

string(TOUPPER "${name}" title)
file(WRITE "${OUTPUT}" ".\\\" Made by the build from `${name} --help`; edit the help text, not this page.
.TH ${title} 6 \"${DATE}\" \"Devour ${VERSION}\" \"Games\"
.SH NAME
${name} \\- ${summary}
.SH SYNOPSIS
.B ${name}
${synopsis_args}
.SH DESCRIPTION
${description}
${body}.SH ENVIRONMENT
.TP
.B DEVOUR_ASSETS
the game's assets folder when \\fB\\-\\-assets\\fR is not given
.TP
.B XDG_DATA_HOME
the folder under which the save folder \\fIdevour\\fR is kept (default \\fI~/.local/share\\fR)
.SH FILES
.TP
.I $XDG_DATA_HOME/devour/devour.db
the save store: the player's record and settings
.TP
.I share/devour/assets/
the installed assets, found from the program's own folder
")
