<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>CustomTextEdit</name>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
</context>
<context>
    <name>KvConsole</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Warning: </source>
        <translation>警告：</translation>
    </message>
    <message>
        <source>Critical: </source>
        <translation>严重：</translation>
    </message>
    <message>
        <source>Fatal: </source>
        <translation>致命：</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>控制台</translation>
    </message>
    <message>
        <source>:</source>
        <translation>：</translation>
    </message>
</context>
<context>
    <name>KvObjectBoard</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>ObjectName</source>
        <translation>对象名称</translation>
    </message>
</context>
<context>
    <name>KvPickFBDefineWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Picking Polarity</source>
        <translation>拾取极性</translation>
    </message>
    <message>
        <source>negative</source>
        <translation>负</translation>
    </message>
    <message>
        <source>positive</source>
        <translation>正</translation>
    </message>
    <message>
        <source>(Pos./Neg.)</source>
        <translation>（正/负）</translation>
    </message>
    <message>
        <source>Processing Length</source>
        <translation>处理长度</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>毫秒</translation>
    </message>
    <message>
        <source>Minimum Offset</source>
        <translation>最小偏移距</translation>
    </message>
    <message>
        <source>m</source>
        <translation>米</translation>
    </message>
    <message>
        <source>Quick Search Window</source>
        <translation>快速搜索时窗</translation>
    </message>
    <message>
        <source>Maximum Offset</source>
        <translation>最大偏移距</translation>
    </message>
    <message>
        <source>Tuning Search Window</source>
        <translation>精细搜索时窗</translation>
    </message>
    <message>
        <source>Amp. Threshold</source>
        <translation>振幅阈值</translation>
    </message>
    <message>
        <source>Total Shots</source>
        <translation>总炮数</translation>
    </message>
    <message>
        <source>0=All</source>
        <translation>0=全部</translation>
    </message>
    <message>
        <source>SNR Threshold</source>
        <translation>信噪比阈值</translation>
    </message>
    <message>
        <source>Shot Incresement</source>
        <translation>炮号增量</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>KvSensitivityEditor</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> 毫秒</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>File:         </source>
        <translation>文件：      </translation>
    </message>
    <message>
        <source>File Size:    </source>
        <translation>文件大小：  </translation>
    </message>
    <message>
        <source>%1 Bytes.</source>
        <translation>%1 字节。</translation>
    </message>
    <message>
        <source>Sample Rate:  </source>
        <translation>采样间隔：  </translation>
    </message>
    <message>
        <source>%1 μs.</source>
        <translation>%1 微秒。</translation>
    </message>
    <message>
        <source>Trace Length: </source>
        <translation>道长度：    </translation>
    </message>
    <message>
        <source>%1 ms.</source>
        <translation>%1 毫秒。</translation>
    </message>
    <message>
        <source>Data Format:  </source>
        <translation>数据格式：  </translation>
    </message>
    <message>
        <source>Total Traces: </source>
        <translation>总道数：    </translation>
    </message>
    <message>
        <source>Segy Information</source>
        <translation>SEG-Y 信息</translation>
    </message>
</context>
</TS>
