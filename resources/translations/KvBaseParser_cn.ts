<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>KvCountFFIDJob</name>
    <message>
        <source>Build ffid cache</source>
        <translation>建立 FFID 缓存</translation>
    </message>
    <message>
        <source>ffid caching</source>
        <translation>正在缓存 FFID</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>KvFBFileParser</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>%1 can only be read: its first breaks cannot be edited.</source>
        <translation>%1 只能读取：其初至无法编辑。</translation>
    </message>
    <message>
        <source>Save FB as</source>
        <translation>初至另存为</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Export FirstBreak failed!</source>
        <translation>导出初至失败！</translation>
    </message>
    <message>
        <source>Cannot write file</source>
        <translation>无法写入文件</translation>
    </message>
    <message>
        <source>Cannot remove file</source>
        <translation>无法删除文件</translation>
    </message>
</context>
<context>
    <name>KvSegyHeaderParser</name>
    <message>
        <source>Cannot read the shots of the header file %1.</source>
        <translation>无法读取道头文件 %1 中的炮信息。</translation>
    </message>
    <message>
        <source>The header file %1 is damaged.</source>
        <translation>道头文件 %1 已损坏。</translation>
    </message>
    <message>
        <source>Cannot open the header file %1.</source>
        <translation>无法打开道头文件 %1。</translation>
    </message>
    <message>
        <source>SEGY Header Extractor</source>
        <translation>SEGY 道头提取</translation>
    </message>
    <message>
        <source>Extracting SEGY Header Information...</source>
        <translation>正在提取 SEGY 道头信息...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Cannot remove %1!!!</source>
        <translation>无法删除 %1！！！</translation>
    </message>
</context>
<context>
    <name>KvSegyHeaderSpliter</name>
    <message>
        <source>The SEGY file %1 holds no traces.</source>
        <translation>SEGY 文件 %1 中没有地震道。</translation>
    </message>
    <message>
        <source>Cannot open the SEGY file %1.</source>
        <translation>无法打开 SEGY 文件 %1。</translation>
    </message>
    <message>
        <source>Cannot write the header file %1.</source>
        <translation>无法写入道头文件 %1。</translation>
    </message>
    <message>
        <source>Cannot read trace %1 of the SEGY file %2.</source>
        <translation>无法读取 SEGY 文件 %2 的第 %1 道。</translation>
    </message>
</context>
<context>
    <name>KvSegyParser</name>
    <message>
        <source>%1 holds %2 whole traces; the %3 bytes after the last one are not read.</source>
        <translation>%1 含 %2 道完整道；最后一道之后的 %3 字节未读取。</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>File %1 already exists. Do you want to overwrite it?</source>
        <translation>文件 %1 已存在。是否覆盖？</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>警告！</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Index creating...</source>
        <translation>正在创建索引...</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>创建</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Cannot remove %1!!!</source>
        <translation>无法删除 %1！！！</translation>
    </message>
    <message>
        <source>Error: fail to create the index file: %1</source>
        <translation>错误：无法创建索引文件：%1</translation>
    </message>
    <message>
        <source>%1 holds no whole SEG-Y trace.</source>
        <translation>%1 不含完整的 SEG-Y 道。</translation>
    </message>
    <message>
        <source>%1 cannot be opened!</source>
        <translation>%1 无法打开！</translation>
    </message>
    <message>
        <source>Traces %1 to %2 of %3 cannot be read.</source>
        <translation>无法读取 %3 的第 %1 至 %2 道。</translation>
    </message>
    <message>
        <source>%1 is a little-endian SEG-Y file, which is not read.</source>
        <translation>%1 是小端字节序的 SEG-Y 文件，不予读取。</translation>
    </message>
    <message>
        <source>%1 has extended textual headers, which are not read.</source>
        <translation>%1 含扩展文本头，不予读取。</translation>
    </message>
    <message>
        <source>%1 has extra trace headers (SEG-Y rev 2), which are not read.</source>
        <translation>%1 含附加道头（SEG-Y 第 2 版），不予读取。</translation>
    </message>
    <message>
        <source>%1 holds %2 samples per trace, more than the %3 that are read.</source>
        <translation>%1 每道 %2 个采样点，超过可读取的 %3 个。</translation>
    </message>
    <message>
        <source>Format code %1 is not read.</source>
        <translation>不读取格式码 %1。</translation>
    </message>
    <message>
        <source>%1 has traces of %2 bytes, more than the %3 that are read.</source>
        <translation>%1 的道长为 %2 字节，超过可读取的 %3 字节。</translation>
    </message>
</context>
</TS>
