// The review sheet: every picture of the pack on one labelled PNG, with play scenes built from the
// pack's own tiles and sprites so that the pieces can be judged together.
#pragma once

#include <string>

#include "zip_writer.h"

void write_contact_sheet(const PackFiles &pack, const std::string &path);
