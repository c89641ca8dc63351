#include "navtool/formats/map_render.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>

#include "platform/shared_library.h"

namespace navtool {
namespace {

// A point is 1/72 inch, a CSS pixel 1/96.
constexpr double kPointsPerPixel = 72.0 / 96.0;

// The procedures the drawing calls: librsvg's and those of the libraries
// it links (GLib, cairo), found through it once it is opened.
struct Rsvg {
  decltype(&rsvg_handle_new_from_data) new_from_data = nullptr;
  decltype(&rsvg_handle_set_dpi) set_dpi = nullptr;
  decltype(&rsvg_handle_get_intrinsic_size_in_pixels) size_in_pixels = nullptr;
  decltype(&rsvg_handle_render_document) render_document = nullptr;
  decltype(&g_object_unref) unref = nullptr;
  decltype(&g_error_free) error_free = nullptr;
  decltype(&cairo_create) create = nullptr;
  decltype(&cairo_destroy) destroy = nullptr;
  decltype(&cairo_scale) scale = nullptr;
  decltype(&cairo_image_surface_create) image_surface_create = nullptr;
  decltype(&cairo_surface_write_to_png_stream) write_to_png_stream = nullptr;
  decltype(&cairo_pdf_surface_create_for_stream) pdf_surface_create_for_stream = nullptr;
  decltype(&cairo_pdf_surface_set_metadata) pdf_surface_set_metadata = nullptr;
  decltype(&cairo_surface_finish) surface_finish = nullptr;
  decltype(&cairo_surface_status) surface_status = nullptr;
  decltype(&cairo_surface_destroy) surface_destroy = nullptr;
  decltype(&cairo_status_to_string) status_to_string = nullptr;
};

Rsvg rsvg;                 // set by open_rsvg
std::string rsvg_problem;  // why librsvg is not to be had; "" when it is

template <typename Procedure>
bool find_procedure(void* library, const char* name, Procedure& procedure) {
  procedure = reinterpret_cast<Procedure>(platform::shared_library_symbol(library, name));
  if (procedure == nullptr) rsvg_problem = std::string(NAVTOOL_RSVG_LIBRARY " has no ") + name;
  return procedure != nullptr;
}

// Opens librsvg and finds its procedures, the first time only; "" when
// they are at hand, else what is wrong.
const std::string& open_rsvg() {
  static bool tried = false;
  if (tried) return rsvg_problem;
  tried = true;
  const char* error = nullptr;
  void* library = platform::open_shared_library(NAVTOOL_RSVG_LIBRARY, error);
  if (library == nullptr) {
    rsvg_problem = std::string("PNG and PDF need librsvg: ") + error;
    return rsvg_problem;
  }
  (void)(find_procedure(library, "rsvg_handle_new_from_data", rsvg.new_from_data) &&
         find_procedure(library, "rsvg_handle_set_dpi", rsvg.set_dpi) &&
         find_procedure(library, "rsvg_handle_get_intrinsic_size_in_pixels", rsvg.size_in_pixels) &&
         find_procedure(library, "rsvg_handle_render_document", rsvg.render_document) &&
         find_procedure(library, "g_object_unref", rsvg.unref) &&
         find_procedure(library, "g_error_free", rsvg.error_free) &&
         find_procedure(library, "cairo_create", rsvg.create) &&
         find_procedure(library, "cairo_destroy", rsvg.destroy) &&
         find_procedure(library, "cairo_scale", rsvg.scale) &&
         find_procedure(library, "cairo_image_surface_create", rsvg.image_surface_create) &&
         find_procedure(library, "cairo_surface_write_to_png_stream", rsvg.write_to_png_stream) &&
         find_procedure(library, "cairo_pdf_surface_create_for_stream",
                        rsvg.pdf_surface_create_for_stream) &&
         find_procedure(library, "cairo_pdf_surface_set_metadata", rsvg.pdf_surface_set_metadata) &&
         find_procedure(library, "cairo_surface_finish", rsvg.surface_finish) &&
         find_procedure(library, "cairo_surface_status", rsvg.surface_status) &&
         find_procedure(library, "cairo_surface_destroy", rsvg.surface_destroy) &&
         find_procedure(library, "cairo_status_to_string", rsvg.status_to_string));
  return rsvg_problem;
}

cairo_status_t write_bytes(void* out, const unsigned char* data, unsigned int length) {
  // A short write leaves the stream's error set, which the commit reports.
  std::fwrite(data, 1, length, static_cast<std::FILE*>(out));
  return CAIRO_STATUS_SUCCESS;
}

// The SVG read by librsvg, with its size in pixels; released when done.
struct SvgDocument {
  RsvgHandle* handle = nullptr;
  double width = 0, height = 0;
  std::string error;  // "" when read

  explicit SvgDocument(std::string_view svg) {
    error = open_rsvg();
    if (!error.empty()) return;
    GError* problem = nullptr;
    handle = rsvg.new_from_data(reinterpret_cast<const guint8*>(svg.data()),
                                static_cast<gsize>(svg.size()), &problem);
    if (handle == nullptr) {
      error = std::string("the SVG does not read: ") + (problem ? problem->message : "?");
      if (problem) rsvg.error_free(problem);
      return;
    }
    rsvg.set_dpi(handle, 96);
    if (!rsvg.size_in_pixels(handle, &width, &height) || width < 1 || height < 1)
      error = "the SVG has no size in pixels";
  }
  ~SvgDocument() {
    if (handle != nullptr) rsvg.unref(handle);
  }
  SvgDocument(const SvgDocument&) = delete;
  SvgDocument& operator=(const SvgDocument&) = delete;

  // Draws the document on cr at its size; "" when drawn.
  std::string render(cairo_t* cr) const {
    GError* problem = nullptr;
    const RsvgRectangle viewport{0, 0, width, height};
    if (rsvg.render_document(handle, cr, &viewport, &problem)) return "";
    std::string message =
        std::string("the SVG does not draw: ") + (problem ? problem->message : "?");
    if (problem) rsvg.error_free(problem);
    return message;
  }
};

std::string cairo_problem(cairo_status_t status) {
  return std::string("cairo: ") + rsvg.status_to_string(status);
}

}  // namespace

std::string write_svg_as_png(std::string_view svg, std::FILE* out) {
  const SvgDocument document(svg);
  if (!document.error.empty()) return document.error;
  cairo_surface_t* surface =
      rsvg.image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(document.width)),
                                static_cast<int>(std::ceil(document.height)));
  cairo_t* cr = rsvg.create(surface);
  std::string error = document.render(cr);
  rsvg.destroy(cr);
  if (error.empty()) {
    const cairo_status_t status = rsvg.write_to_png_stream(surface, write_bytes, out);
    if (status != CAIRO_STATUS_SUCCESS) error = cairo_problem(status);
  }
  rsvg.surface_destroy(surface);
  return error;
}

std::string write_svg_as_pdf(std::string_view svg, std::string_view title, std::FILE* out) {
  const SvgDocument document(svg);
  if (!document.error.empty()) return document.error;
  cairo_surface_t* surface = rsvg.pdf_surface_create_for_stream(
      write_bytes, out, document.width * kPointsPerPixel, document.height * kPointsPerPixel);
  rsvg.pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, std::string(title).c_str());
  cairo_t* cr = rsvg.create(surface);
  rsvg.scale(cr, kPointsPerPixel, kPointsPerPixel);
  std::string error = document.render(cr);
  rsvg.destroy(cr);
  rsvg.surface_finish(surface);  // the PDF is written here
  const cairo_status_t status = rsvg.surface_status(surface);
  if (error.empty() && status != CAIRO_STATUS_SUCCESS) error = cairo_problem(status);
  rsvg.surface_destroy(surface);
  return error;
}

}  // namespace navtool
