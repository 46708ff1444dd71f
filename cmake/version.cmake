# The game's version and its date come from one place: the first heading of
# CHANGELOG.md, "## VERSION (YYYY-MM-DD)". Included before project().
set(VQ_CHANGELOG ${CMAKE_SOURCE_DIR}/CHANGELOG.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VQ_CHANGELOG})
file(STRINGS ${VQ_CHANGELOG} VQ_NEWEST_RELEASE REGEX "^## " LIMIT_COUNT 1)
if(NOT VQ_NEWEST_RELEASE MATCHES "^## ([0-9]+(\\.[0-9]+)*) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
    message(FATAL_ERROR "CHANGELOG.md: the first heading must be '## VERSION (YYYY-MM-DD)', "
                        "not '${VQ_NEWEST_RELEASE}'")
endif()
set(VQ_VERSION ${CMAKE_MATCH_1})
set(VQ_RELEASE_DATE ${CMAKE_MATCH_3})
