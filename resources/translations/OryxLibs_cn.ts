<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>OryxSegy</name>
    <message>
        <source>Error: fail to identify the sample format. Only 1, 3, 5, or 8 is the legal format code.</source>
        <translation>错误：无法识别采样格式。合法的格式码只有 1、3、5 或 8。</translation>
    </message>
    <message>
        <source>Error: the start trace number is beyond the maximum value.</source>
        <translation>错误：起始道号超出最大值。</translation>
    </message>
    <message>
        <source>Error: the start sample index is beyond the maximum length.</source>
        <translation>错误：起始采样序号超出最大长度。</translation>
    </message>
</context>
</TS>
