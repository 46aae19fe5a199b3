# cmake -DASSETS=<folder> -DINPUTS=<files> -P assets_check.cmake: fails unless both generators'
# stamps in the folder are newer than every input.
foreach(stamp assets.stamp bankmedia.stamp)
  if(NOT EXISTS ${ASSETS}/${stamp})
    message(FATAL_ERROR "${ASSETS}/${stamp} is missing: build that folder's assets first")
  endif()
  foreach(input ${INPUTS})
    if(${input} IS_NEWER_THAN ${ASSETS}/${stamp})
      message(FATAL_ERROR "${ASSETS} is older than ${input}: build that folder's assets first")
    endif()
  endforeach()
endforeach()
