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

# The time every file the build packs is dated at (the .deb, the zips, the man
# page's date), so two builds of one source give the same bytes: the
# environment's SOURCE_DATE_EPOCH where a distribution sets it, else midnight
# UTC of the newest release's date. Set in the environment for the rest of the
# configure too.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
        message(FATAL_ERROR "SOURCE_DATE_EPOCH must be seconds since 1970, not '$ENV{SOURCE_DATE_EPOCH}'")
    endif()
    set(VQ_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    # Days since 1970-01-01 of the Gregorian date, counting years from March
    # so that a leap day ends its year, in whole 400-year eras.
    string(REGEX MATCH "^([0-9]+)-0*([0-9]+)-0*([0-9]+)$" _ ${VQ_RELEASE_DATE})
    set(year ${CMAKE_MATCH_1})
    set(month ${CMAKE_MATCH_2})
    if(month GREATER 2)
        math(EXPR month_from_march "${month} - 3")
    else()
        math(EXPR year "${year} - 1")
        math(EXPR month_from_march "${month} + 9")
    endif()
    math(EXPR era_year "${year} % 400")
    math(EXPR day_of_year "(153 * ${month_from_march} + 2) / 5 + ${CMAKE_MATCH_3} - 1")
    math(EXPR VQ_SOURCE_DATE_EPOCH "(${year} / 400 * 146097 + ${era_year} * 365 + ${era_year} / 4 - ${era_year} / 100 + ${day_of_year} - 719468) * 86400")
    set(ENV{SOURCE_DATE_EPOCH} ${VQ_SOURCE_DATE_EPOCH})
endif()
