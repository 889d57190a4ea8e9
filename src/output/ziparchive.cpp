/*
 * Packs entries into a zip and unpacks them again, entirely in memory, through libzip. Writing
 * opens an archive over an empty, growable buffer source, adds each entry as a source over its
 * bytes, and after zip_close reads the finished archive back out of that buffer. Reading opens the
 * bytes read-only with consistency checks, then copies each entry out whole. The entry is refused
 * first if it is over the size limit, and its checksum is checked at its end. zip_source_keep and
 * SourcePtr together let the buffer source outlive the archive handle, and a separate closer
 * discards that handle.
 */
#include "output/ziparchive.h"

#include <memory>
#include <zip.h>

namespace velunor {

namespace {

// A null error pointer means the caller wants no message.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString zipErrorText(zip_error_t *e)
{
    return QString::fromUtf8(zip_error_strerror(e));
}

// Frees the buffer source when it leaves scope. zip_source_keep adds the reference that keeps it
// alive after the archive closes or is discarded.
struct SourceCloser {
    void operator()(zip_source_t *s) const { zip_source_free(s); }
};
using SourcePtr = std::unique_ptr<zip_source_t, SourceCloser>;

// Reads everything a source holds (the archive libzip wrote into a buffer source).
std::optional<QByteArray> readSource(zip_source_t *src, QString *error)
{
    // A source must be opened before it can be read. It is closed again on both the error path and
    // the normal path.
    if (zip_source_open(src) < 0) {
        setError(error, zipErrorText(zip_source_error(src)));
        return std::nullopt;
    }
    QByteArray out;
    char chunk[64 * 1024];
    for (;;) {
        // A read of 0 bytes is the end of the data; a negative result is an error and ends the
        // read.
        const zip_int64_t n = zip_source_read(src, chunk, sizeof chunk);
        if (n < 0) {
            setError(error, zipErrorText(zip_source_error(src)));
            zip_source_close(src);
            return std::nullopt;
        }
        if (n == 0)
            break;
        out.append(chunk, qsizetype(n));
    }
    zip_source_close(src);
    return out;
}

} // namespace

QByteArray writeZipArchive(const std::vector<ZipEntry> &entries, QString *error)
{
    zip_error_t ze;
    zip_error_init(&ze);
    // A growable buffer source, empty at first, that receives the archive zip_close writes.
    SourcePtr target(zip_source_buffer_create(nullptr, 0, 0, &ze));
    if (!target) {
        setError(error, zipErrorText(&ze));
        zip_error_fini(&ze);
        return {};
    }
    // ZIP_TRUNCATE starts an empty archive in the buffer.
    zip_t *za = zip_open_from_source(target.get(), ZIP_TRUNCATE, &ze);
    if (!za) {
        setError(error, zipErrorText(&ze));
        zip_error_fini(&ze);
        return {};
    }
    zip_error_fini(&ze);
    // The archive would free the source on close; we still need it to read the result.
    zip_source_keep(target.get());

    for (const ZipEntry &entry : entries) {
        // libzip copies nothing until zip_close, so the data must stay alive until then; the
        // entries vector outlives this function's use of it.
        zip_source_t *src = zip_source_buffer(za, entry.data.constData(), zip_uint64_t(entry.data.size()), 0);
        const QByteArray name = entry.name.toUtf8();
        // Names are flagged as UTF-8. While zip_file_add has not succeeded, the source still
        // belongs to this function, so it is freed here. zip_discard then drops the archive
        // without writing it, and SourcePtr frees the target.
        const zip_int64_t index = src ? zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (src)
                zip_source_free(src);
            setError(error, QString::fromUtf8(zip_strerror(za)));
            zip_discard(za);
            return {};
        }
        zip_set_file_compression(za, zip_uint64_t(index), entry.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    // The archive's bytes exist in the target only once zip_close has succeeded.
    if (zip_close(za) < 0) {
        setError(error, QString::fromUtf8(zip_strerror(za)));
        zip_discard(za);
        return {};
    }
    std::optional<QByteArray> bytes = readSource(target.get(), error);
    return bytes ? *bytes : QByteArray();
}

std::optional<std::vector<ZipEntry>> readZipArchive(const QByteArray &archive, QString *error, qint64 maxEntryBytes)
{
    // libzip takes zero bytes for an empty archive; for us it is no archive at all.
    if (archive.isEmpty()) {
        setError(error, QStringLiteral("Пустой файл, а не архив zip."));
        return std::nullopt;
    }
    zip_error_t ze;
    zip_error_init(&ze);
    // Flag 0 tells libzip not to free the buffer; the source reads archive's own bytes in place.
    SourcePtr src(zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &ze));
    if (!src) {
        setError(error, zipErrorText(&ze));
        zip_error_fini(&ze);
        return std::nullopt;
    }
    // ZIP_CHECKCONS asks libzip for extra consistency checks on the archive structure when it
    // opens.
    zip_t *za = zip_open_from_source(src.get(), ZIP_RDONLY | ZIP_CHECKCONS, &ze);
    if (!za) {
        setError(error, zipErrorText(&ze));
        zip_error_fini(&ze);
        return std::nullopt;
    }
    zip_error_fini(&ze);
    // The extra reference keeps src alive past zip_discard, and SourcePtr frees it last.
    zip_source_keep(src.get());
    // Discards the archive on every return from here on, including each error return.
    struct Closer {
        zip_t *za;
        ~Closer() { zip_discard(za); }
    } closer{za};

    std::vector<ZipEntry> out;
    const zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) < 0 || !(st.valid & ZIP_STAT_SIZE)) {
            setError(error, QString::fromUtf8(zip_strerror(za)));
            return std::nullopt;
        }
        // The declared size is checked before any memory is allocated. A negative limit converts
        // to a very large unsigned value, so nothing would be refused.
        if (st.size > zip_uint64_t(maxEntryBytes)) {
            setError(error, QStringLiteral("Элемент архива слишком велик: %1").arg(QString::fromUtf8(st.name)));
            return std::nullopt;
        }
        zip_file_t *f = zip_fopen_index(za, zip_uint64_t(i), 0);
        if (!f) {
            setError(error, QString::fromUtf8(zip_strerror(za)));
            return std::nullopt;
        }
        ZipEntry entry;
        entry.name = QString::fromUtf8(st.name);
        // Any method other than stored counts as compressed, so writing the entries out again
        // deflates them.
        entry.compress = st.comp_method != ZIP_CM_STORE;
        entry.data.resize(qsizetype(st.size));
        const zip_int64_t n = zip_fread(f, entry.data.data(), st.size);
        // One more read reaches the end of the entry, where its checksum is verified.
        char extra;
        const bool ok = n == zip_int64_t(st.size) && zip_fread(f, &extra, 1) == 0;
        if (!ok) {
            // libzip's message for the entry, or a generic one when it gives none.
            const char *why = zip_file_strerror(f);
            setError(error, QStringLiteral("%1: %2").arg(entry.name, why && *why ? QString::fromUtf8(why)
                                                                                 : QStringLiteral("damaged entry")));
        }
        // The entry is closed on both paths before the function returns or goes on.
        zip_fclose(f);
        if (!ok)
            return std::nullopt;
        out.push_back(std::move(entry));
    }
    return out;
}

} // namespace velunor
