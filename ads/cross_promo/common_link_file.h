#pragma once
// The cached data file CommonLink.save: the data file's text as one serialised string in the
// binary record format of .NET remoting (a header record, one string record with object id 1,
// a message end record): the layout the maker's games keep this cache in on every device.
#include <string>

std::string EncodeCommonLink(const std::string& text);
// False with the reason when the bytes are not exactly those three records.
bool DecodeCommonLink(const std::string& bytes, std::string& text, std::string& error);
