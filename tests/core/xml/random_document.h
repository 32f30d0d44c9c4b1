#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/xml/tree.h"

// A document written at random in the forms the reader accepts (as the program, another tool or a
// hand might write it), with the tree that reading it must give. It is built from the reader's
// grammar alone, never through the writer, so the two can check each other.
struct GeneratedDocument {
    std::string bytes;
    varnoki::xml::Document expected;
};

// The same seed always gives the same document.
GeneratedDocument GenerateDocument(std::uint32_t seed);

// What the reader keeps of an element's text as written between its tags (children, comments,
// instructions and CDATA sections left out): white space at the start dropped, every run of blanks
// one blank, nothing unescaped.
std::string ExpectedText(std::string_view written);

// The bytes shown in a failure message: control and non-ASCII bytes as \xHH, line ends as \r \n.
std::string Printable(std::string_view bytes);
