#pragma once
// The string literals of C++ source text, comments left out, so a check can
// find the resource names code asks for.
#include <string>
#include <vector>

namespace content_check {

/// The contents of every string literal, in order ("a\"b" gives a\"b as
/// written); literals inside comments and character literals are skipped,
/// raw strings are read to their delimiter.
std::vector<std::string> stringLiterals(const std::string& source);

/// True for a literal that names a resource file: it ends in one of the game's
/// resource extensions (.png .jpg .plist .ExportJson .json .tmx .mp3 .wav .txt).
bool looksLikeResourceName(const std::string& literal);

}  // namespace content_check
