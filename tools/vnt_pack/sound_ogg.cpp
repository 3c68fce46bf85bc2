// Ogg Vorbis encoding of the synthesized waves.
#include "sound_parts.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>

namespace snd {

namespace {

// Header and body are separate buffers that libogg owns and reuses, so both are copied out, in
// stream order, before the next call on the stream.
void append_page(Bytes &out, const ogg_page &page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Takes the frame count from the first channel alone, so with two channels the second must be at
// least as long. Returns an empty result if the encoder rejects the settings.
Bytes encode(const Wave *chan[2], int channels, uint32_t serial, float quality)
{
    Bytes out;
    const size_t frames = chan[0]->size();

    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, RATE, quality) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "vnt_pack");

    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);

    ogg_stream_state os;
    ogg_stream_init(&os, (int)serial);

    ogg_packet header, header_comm, header_code;
    vorbis_analysis_headerout(&vd, &vc, &header, &header_comm, &header_code);
    // Vorbis requires the three headers in this order: identification, comment, setup.
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &header_comm);
    ogg_stream_packetin(&os, &header_code);
    ogg_page page;
    // the headers end on a page of their own, as players expect
    while (ogg_stream_flush(&os, &page) != 0) append_page(out, page);

    const size_t chunk = 1024;
    size_t done = 0;
    bool eos = false;
    // Each pass feeds one chunk, then drains the encoder. For 2500 frames the writes are 1024,
    // 1024, 452, then 0; the loop ends only once a page carrying the end-of-stream mark has been
    // copied.
    while (!eos) {
        if (done < frames) {
            size_t n = std::min(chunk, frames - done);
            float **buf = vorbis_analysis_buffer(&vd, (int)n);
            for (int c = 0; c < channels; ++c)
                std::memcpy(buf[c], chan[c]->data() + done, n * sizeof(float));
            vorbis_analysis_wrote(&vd, (int)n);
            done += n;
        } else {
            // A zero-length write tells libvorbis the input is over; without it no packet would be
            // marked last and the loop would not end.
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            // With no packet passed here, the output goes through the bitrate manager and is
            // collected by the flush loop below.
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    append_page(out, page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
        if (done >= frames && !eos) {
            // everything was written; drain what is left
            while (ogg_stream_flush(&os, &page) != 0) {
                append_page(out, page);
                if (ogg_page_eos(&page)) eos = true;
            }
        }
    }

    ogg_stream_clear(&os);
    // The block and the analysis state refer to the state set up before them, so teardown runs in
    // reverse, with the info last.
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

} // namespace

Bytes encode_ogg(const Wave &mono, uint32_t serial, float quality)
{
    // With one channel the second entry is never read; it only fills the array.
    const Wave *chan[2] = {&mono, &mono};
    return encode(chan, 1, serial, quality);
}

Bytes encode_ogg(const Stereo &stereo, uint32_t serial, float quality)
{
    const Wave *chan[2] = {&stereo.l, &stereo.r};
    return encode(chan, 2, serial, quality);
}

} // namespace snd
