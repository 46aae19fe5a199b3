# cmake -DASSETS=<folder> -DASSETGEN=<files> -DBANKMEDIA=<files> -P assets_check.cmake: fails unless
# each generator's stamp in the folder is there and newer than what that generator makes its
# output from (its program, and for bankmedia the question banks).
cmake_minimum_required(VERSION 3.20)
foreach(pair "assets.stamp;ASSETGEN" "bankmedia.stamp;BANKMEDIA")
  list(GET pair 0 stamp)
  list(GET pair 1 inputs)
  set(stamp ${ASSETS}/${stamp})
  if(NOT EXISTS ${stamp})
    message(FATAL_ERROR "${stamp} is missing: build that folder's assets first")
  endif()
  foreach(input ${${inputs}})
    if(${input} IS_NEWER_THAN ${stamp})
      message(FATAL_ERROR "${stamp} is older than ${input}: build that folder's assets first")
    endif()
  endforeach()
endforeach()
