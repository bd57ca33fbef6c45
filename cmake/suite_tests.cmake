# Writes the CTest file that runs a test program a few suites at a time, each case of a suite in a
# child process of its own (the program's --each-case-in-child), after the build:
#
#   cmake -D PROGRAM=<test program> -D OUTPUT=<ctest file> -D WORKING_DIRECTORY=<folder>
#         -D ENVIRONMENT=<a;b> -D CASE_TIMEOUT=<seconds> -D GROUP_CASES=<n> -P suite_tests.cmake
#
# A group's time limit is the case limit times its cases (the program stops a case that runs past
# its own limit); its cost is its case count, so that CTest starts the larger groups first.
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${ENVIRONMENT} ${PROGRAM} --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE listed ERROR_QUIET TIMEOUT 120)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "Could not list the tests of ${PROGRAM}: ${listed}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(cases_${suite} 0)
  elseif(suite AND line MATCHES "^  [^ ]")
    string(REGEX REPLACE "^  ([^ ]+).*" "\\1" name "${line}")
    # Disabled cases run only when asked for by name.
    if(NOT name MATCHES "^DISABLED_" AND NOT suite MATCHES "(^|/)DISABLED_")
      math(EXPR cases_${suite} "${cases_${suite}} + 1")
    endif()
  endif()
endforeach()

# Suites go to CTest in groups of at least GROUP_CASES cases, in the program's order: a process
# start costs more than most cases, and a short suite alone would pay it for one or two.
set(script "")
set(group)
set(group_cases 0)
macro(write_group)
  list(LENGTH group group_size)
  if(group_size GREATER 0)
    list(GET group 0 first)
    if(group_size EQUAL 1)
      set(name "${first}")
    else()
      list(GET group -1 last)
      set(name "${first} to ${last}")
    endif()
    list(TRANSFORM group APPEND ".*" OUTPUT_VARIABLE patterns)
    string(JOIN ":" filter ${patterns})
    math(EXPR limit "${CASE_TIMEOUT} * ${group_cases} + 60")
    string(APPEND script
      "add_test([==[${name}]==] [==[${PROGRAM}]==] --each-case-in-child [==[--gtest_filter=${filter}]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]"
      " ENVIRONMENT [==[${ENVIRONMENT}]==] TIMEOUT ${limit} COST ${group_cases} SKIP_RETURN_CODE 77)\n")
  endif()
  set(group)
  set(group_cases 0)
endmacro()
foreach(suite IN LISTS suites)
  if(cases_${suite} EQUAL 0)
    continue()
  endif()
  list(APPEND group "${suite}")
  math(EXPR group_cases "${group_cases} + ${cases_${suite}}")
  if(group_cases GREATER_EQUAL GROUP_CASES)
    write_group()
  endif()
endforeach()
write_group()
file(WRITE ${OUTPUT} "${script}")
