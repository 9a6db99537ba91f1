#pragma once
#include <QByteArrayView>

namespace quireline {

// The control words the reader acts on, each with its name in the RTF text.
#define QUIRELINE_RTF_KEYWORDS(X)                                                                                     \
    /* document */                                                                                                    \
    X(rtf) X(ansi) X(mac) X(pc) X(pca) X(ansicpg) X(deff) X(deftab) X(widowctrl) X(paperw) X(paperh) X(margl)          \
    X(margr) X(margt) X(margb) X(pgwsxn) X(pghsxn) X(marglsxn) X(margrsxn) X(margtsxn) X(margbsxn) X(landscape)       \
    X(lndscpsxn) X(sect) X(sectd) X(sbknone) X(sbkpage) X(sbkcol) X(sbkeven) X(sbkodd)                                \
    X(cols) X(colsx) X(colno) X(colw) X(colsr) X(linebetcol)                                                          \
    /* destinations */                                                                                                \
    X(fonttbl) X(colortbl) X(stylesheet) X(info) X(title) X(subject) X(author) X(keywords) X(doccomm) X(pict)         \
    X(shppict) X(nonshppict) X(field) X(fldinst) X(fldrslt) X(pntext) X(listtext) X(pn) X(pntxtb) X(pntxta)         \
    X(object) X(result) X(listtable) X(listoverridetable) X(list) X(listlevel) X(listoverride) X(listid) X(levelnfc) \
    X(levelnfcn) X(leveljc) X(leveljcn) X(leveltext) X(levelnumbers) X(levelstartat) X(levelfollow)     \
    X(levellegal) X(levelnorestart) X(lfolevel) X(listoverridestartat) X(upr) X(ud) X(shp) X(shpgrp) X(shpinst) X(shptxt) X(shprslt) X(sp) X(sn)   \
    X(sv) X(dptxbxtext)                                                                                               \
    /* headers, footers and notes */                                                                                  \
    X(header) X(headerl) X(headerr) X(headerf) X(footer) X(footerl) X(footerr) X(footerf) X(footnote) X(titlepg)      \
    X(facingp) X(margmirror) X(headery) X(footery) X(ftnstart) X(ftnalt) X(fet) X(chpgn)                              \
    X(ftnrestart) X(ftnrstcont) X(sftnrestart) X(sftnrstcont)                                                        \
    /* font and colour tables */                                                                                      \
    X(fnil) X(froman) X(fswiss) X(fmodern) X(fscript) X(fdecor) X(ftech) X(fbidi) X(fcharset) X(cpg) X(red) X(green) \
    X(blue)                                                                                                           \
    /* characters */                                                                                                  \
    X(plain) X(b) X(i) X(ul) X(ulw) X(uld) X(uldb) X(uldash) X(uldashd) X(uldashdd) X(ulth) X(ulwave) X(ulhwave)      \
    X(ululdbwave) X(ulthd) X(ulthdash) X(ulldash) X(ulthldash) X(ulthdashd) X(ulthdashdd) X(ulnone) X(strike)        \
    X(striked) X(fs) X(f) X(cf) X(highlight) X(cb) X(chcbpat) X(super) X(sub) X(nosupersub) X(caps) X(scaps) X(v)   \
    X(expnd) X(expndtw)                                                                                               \
    /* paragraphs */                                                                                                  \
    X(pard) X(par) X(line) X(page) X(tab) X(ql) X(qc) X(qr) X(qj) X(qd) X(li) X(ri) X(lin) X(rin) X(fi) X(sb) X(sa)  \
    X(sl) X(slmult) X(keep) X(keepn) X(pagebb) X(widctlpar) X(nowidctlpar) X(intbl) X(itap) X(tx) X(tqr) X(tqc)     \
    X(tqdec) X(tb) X(ls) X(ilvl) X(pnlvlblt) X(pnlvlbody) X(pnlvlcont) X(pnlvl) X(pndec) X(pnucltr) X(pnlcltr)     \
    X(pnucrm) X(pnlcrm) X(pnstart) X(column) X(tldot) X(tlmdot) X(tlhyph) X(tlul) X(tlth) X(tleq) X(outlinelevel)    \
    /* tables */                                                                                                      \
    X(trowd) X(cellx) X(cell) X(row) X(nestcell) X(nestrow) X(nesttableprops) X(nonesttables) X(trgaph) X(trleft) X(trqc) X(trqr) X(trql) X(clbrdrt)  \
    X(clbrdrb) X(clbrdrl) X(clbrdrr) X(trbrdrt) X(trbrdrb) X(trbrdrl) X(trbrdrr) X(trbrdrh) X(trbrdrv) X(brdrnone)  \
    X(brdrw) X(trkeep) X(trpaddl) X(trpaddr) X(trpaddt) X(trpaddb) X(clpadl) X(clpadr) X(clpadt) X(clpadb) X(clvertalt)       \
    X(clvertalc) X(clvertalb)                                                                                         \
    /* pictures */                                                                                                    \
    X(pngblip) X(jpegblip) X(dibitmap) X(wbitmap) X(emfblip) X(wmetafile) X(macpict) X(pmmetafile) X(picw) X(pich)  \
    X(picwgoal) X(pichgoal) X(picscalex) X(picscaley)                                                                 \
    /* characters by name */                                                                                          \
    X(u) X(uc) X(emdash) X(endash) X(lquote) X(rquote) X(ldblquote) X(rdblquote) X(bullet) X(emspace) X(enspace)     \
    X(qmspace) X(zwj) X(zwnj) X(zwbo) X(zwnbo) X(ltrmark) X(rtlmark) X(chftn)

/// A control word the reader knows, and the groups whose content is never text.
enum class RtfKeyword {
    Unknown,
    /// A destination whose content is left out (tables of the document's own bookkeeping,
    /// annotations, ...).
    SkippedDestination,
    /// \do: an old drawing object (its name is a C++ keyword).
    drawingObject,
#define QUIRELINE_RTF_ENUM(name) name,
    QUIRELINE_RTF_KEYWORDS(QUIRELINE_RTF_ENUM)
#undef QUIRELINE_RTF_ENUM
};

class RtfKeywords {
public:
    static RtfKeyword find(QByteArrayView name);
    /// The character a word stands for (\tab, \emdash, \lquote ...), or 0.
    static char32_t namedCharacter(RtfKeyword keyword);
    /// Whether the word stands for a character (a named one, or \uN).
    static bool producesCharacter(RtfKeyword keyword)
    {
        return keyword == RtfKeyword::u || namedCharacter(keyword) != 0;
    }
    /// Whether the word starts a destination (a group whose content is not plain body text).
    static bool isDestination(RtfKeyword keyword);
};

} // namespace quireline
