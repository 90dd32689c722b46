<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>SeisSummary</name>
    <message>
        <source>Seis Summary</source>
        <translation>SEGY 概要</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Seis file Summary</source>
        <translation>SEGY 文件概要</translation>
    </message>
    <message>
        <source>Error: the SEGY file is empty!</source>
        <translation>错误:SEGY 文件为空!</translation>
    </message>
</context>
<context>
    <name>SeisSummaryDialog</name>
    <message>
        <source>Seis Summary</source>
        <translation>SEGY 概要</translation>
    </message>
    <message>
        <source>File name:</source>
        <translation>文件名:</translation>
    </message>
    <message>
        <source>File size:</source>
        <translation>文件大小:</translation>
    </message>
    <message>
        <source>Sample format:</source>
        <translation>采样格式:</translation>
    </message>
    <message>
        <source>Sample interval:</source>
        <translation>采样间隔:</translation>
    </message>
    <message>
        <source>Trace length:</source>
        <translation>道长:</translation>
    </message>
    <message>
        <source>Number of traces:</source>
        <translation>道数:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>SeisSummaryInfo</name>
    <message>
        <source>%L1</source>
        <translation>%L1</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>字节</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>TB</source>
        <translation>TB</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>KB</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>字节</translation>
    </message>
    <message>
        <source>4-byte IBM floating-point</source>
        <translation>4 字节 IBM 浮点</translation>
    </message>
    <message>
        <source>4-byte, two&apos;s complement integer</source>
        <translation>4 字节补码整数</translation>
    </message>
    <message>
        <source>2-byte, two&apos;s complement integer</source>
        <translation>2 字节补码整数</translation>
    </message>
    <message>
        <source>4-byte fixed-point with gain</source>
        <translation>4 字节带增益定点</translation>
    </message>
    <message>
        <source>4-byte IEEE floating-point</source>
        <translation>4 字节 IEEE 浮点</translation>
    </message>
    <message>
        <source>1-byte, two&apos;s complement integer</source>
        <translation>1 字节补码整数</translation>
    </message>
    <message>
        <source>microsecond</source>
        <translation>微秒</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>毫秒</translation>
    </message>
</context>
</TS>
