# The layers' link check: one small program per layer that takes in every object of that layer's
# library (not only the ones some caller happens to need) and links it against the layers below it
# alone. A function of a layer that calls up into a layer above it leaves an undefined reference,
# and the build stops there, naming the caller and the symbol.
file(WRITE ${CMAKE_BINARY_DIR}/link_check_main.cpp "int main() { return 0; }\n")
foreach(layer core rules platform presentation menus app)
  add_executable(link_check_${layer} ${CMAKE_BINARY_DIR}/link_check_main.cpp)
  target_link_libraries(link_check_${layer} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,vantor_${layer}>")
  set_target_properties(link_check_${layer} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/link_check)
endforeach()
