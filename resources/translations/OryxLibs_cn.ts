<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>OryxCAL</name>
    <message>
        <source>fb_no</source>
        <translation>fb_no</translation>
    </message>
    <message>
        <source>ffid</source>
        <translation>ffid</translation>
    </message>
    <message>
        <source>channel</source>
        <translation>channel</translation>
    </message>
    <message>
        <source>pick_t</source>
        <translation>pick_t</translation>
    </message>
    <message>
        <source>offset</source>
        <translation>offset</translation>
    </message>
    <message>
        <source>g_elev</source>
        <translation>g_elev</translation>
    </message>
    <message>
        <source>s_elev</source>
        <translation>s_elev</translation>
    </message>
    <message>
        <source>s_depth</source>
        <translation>s_depth</translation>
    </message>
    <message>
        <source>source_x</source>
        <translation>source_x</translation>
    </message>
    <message>
        <source>source_y</source>
        <translation>source_y</translation>
    </message>
    <message>
        <source>group_x</source>
        <translation>group_x</translation>
    </message>
    <message>
        <source>group_y</source>
        <translation>group_y</translation>
    </message>
    <message>
        <source>s_line</source>
        <translation>s_line</translation>
    </message>
    <message>
        <source>s_stat</source>
        <translation>s_stat</translation>
    </message>
    <message>
        <source>g_line</source>
        <translation>g_line</translation>
    </message>
    <message>
        <source>g_stat</source>
        <translation>g_stat</translation>
    </message>
    <message>
        <source>status</source>
        <translation>status</translation>
    </message>
    <message>
        <source>sr_t</source>
        <translation>sr_t</translation>
    </message>
    <message>
        <source>ref_t</source>
        <translation>ref_t</translation>
    </message>
    <message>
        <source>trace_no</source>
        <translation>trace_no</translation>
    </message>
    <message>
        <source>res_one</source>
        <translation>res_one</translation>
    </message>
    <message>
        <source>res_two</source>
        <translation>res_two</translation>
    </message>
</context>
<context>
    <name>OryxCFB</name>
    <message>
        <source>Error: the compact first-break file %1 is shorter than its header.</source>
        <translation>错误：紧凑初至文件 %1 比其文件头还短。</translation>
    </message>
    <message>
        <source>Error: the compact first-break file %1 is incomplete: it counts %2 records, but holds %3 bytes of records.</source>
        <translation>错误：紧凑初至文件 %1 不完整：文件头记录数为 %2，但只有 %3 字节的记录。</translation>
    </message>
</context>
<context>
    <name>OryxData</name>
    <message>
        <source>Error: the YDF file %1 is shorter than its header.</source>
        <translation>错误：YDF 文件 %1 比其文件头还短。</translation>
    </message>
    <message>
        <source>Error: the YDF file %1 is shorter than its header says: %2 sources, %3 groups and %4 traces.</source>
        <translation>错误：YDF 文件 %1 比文件头所述的短：%2 个炮点、%3 个检波点和 %4 道。</translation>
    </message>
</context>
<context>
    <name>OryxFB</name>
    <message>
        <source>fb_no</source>
        <translation>fb_no</translation>
    </message>
    <message>
        <source>ffid</source>
        <translation>ffid</translation>
    </message>
    <message>
        <source>channel</source>
        <translation>channel</translation>
    </message>
    <message>
        <source>pick_t</source>
        <translation>pick_t</translation>
    </message>
    <message>
        <source>offset</source>
        <translation>offset</translation>
    </message>
    <message>
        <source>g_elev</source>
        <translation>g_elev</translation>
    </message>
    <message>
        <source>s_elev</source>
        <translation>s_elev</translation>
    </message>
    <message>
        <source>s_depth</source>
        <translation>s_depth</translation>
    </message>
    <message>
        <source>source_x</source>
        <translation>source_x</translation>
    </message>
    <message>
        <source>source_y</source>
        <translation>source_y</translation>
    </message>
    <message>
        <source>group_x</source>
        <translation>group_x</translation>
    </message>
    <message>
        <source>group_y</source>
        <translation>group_y</translation>
    </message>
    <message>
        <source>s_line</source>
        <translation>s_line</translation>
    </message>
    <message>
        <source>s_stat</source>
        <translation>s_stat</translation>
    </message>
    <message>
        <source>g_line</source>
        <translation>g_line</translation>
    </message>
    <message>
        <source>g_stat</source>
        <translation>g_stat</translation>
    </message>
    <message>
        <source>status</source>
        <translation>status</translation>
    </message>
    <message>
        <source>model_t</source>
        <translation>model_t</translation>
    </message>
    <message>
        <source>sr_t</source>
        <translation>sr_t</translation>
    </message>
    <message>
        <source>ref_t</source>
        <translation>ref_t</translation>
    </message>
    <message>
        <source>trace_no</source>
        <translation>trace_no</translation>
    </message>
</context>
<context>
    <name>OryxFBFile</name>
    <message>
        <source>Error: the first-break file %1 is shorter than its header.</source>
        <translation>错误：初至文件 %1 比其文件头还短。</translation>
    </message>
    <message>
        <source>Error: the first-break file %1 counts %2 records, but holds %3.</source>
        <translation>错误：初至文件 %1 的文件头记录数为 %2，但实际只有 %3 条。</translation>
    </message>
</context>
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
    <message>
        <source>Error: fail to create the file: %1</source>
        <translation>错误：无法创建文件：%1</translation>
    </message>
    <message>
        <source>Error: fail to open the file: %1</source>
        <translation>错误：无法打开文件：%1</translation>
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
        <source>Bytes</source>
        <translation>字节</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>KB</translation>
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
        <source>bytes</source>
        <translation>字节</translation>
    </message>
    <message>
        <source>enable_scalar</source>
        <translation>启用坐标比例因子</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>no</source>
        <translation>否</translation>
    </message>
    <message>
        <source>File size</source>
        <translation>文件大小</translation>
    </message>
    <message>
        <source>Sample format</source>
        <translation>采样格式</translation>
    </message>
    <message>
        <source>Sample interval</source>
        <translation>采样间隔</translation>
    </message>
    <message>
        <source>microsecond</source>
        <translation>微秒</translation>
    </message>
    <message>
        <source>Samples per trace</source>
        <translation>每道采样点数</translation>
    </message>
    <message>
        <source>Number of traces</source>
        <translation>道数</translation>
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
        <source>The offsets run from %1 to %2, more than the %3 offsets that are counted: an offset word (trace-header bytes 37-40) is wrong.</source>
        <translation>偏移距从 %1 到 %2，超过可统计的 %3 个偏移距：偏移距字（道头字节 37-40）有误。</translation>
    </message>
    <message>
        <source>Error: fail to read the file: %1</source>
        <translation>错误：无法读取文件：%1</translation>
    </message>
</context>
<context>
    <name>OryxY3D</name>
    <message>
        <source>Error: the Y3D file %1 is shorter than its header.</source>
        <translation>错误：Y3D 文件 %1 比其文件头还短。</translation>
    </message>
    <message>
        <source>Error: the Y3D file %1 has an unknown sample order %2.</source>
        <translation>错误：Y3D 文件 %1 的采样顺序 %2 无法识别。</translation>
    </message>
    <message>
        <source>Error: the Y3D file %1 is shorter than its header says: %2 inlines, %3 crosslines and %4 samples.</source>
        <translation>错误：Y3D 文件 %1 比文件头所述的短：%2 条主测线、%3 条联络测线和 %4 个采样点。</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source> Group_X = %1</source>
        <translation> 检波点X = %1</translation>
    </message>
    <message>
        <source> Group_Y = %1</source>
        <translation> 检波点Y = %1</translation>
    </message>
    <message>
        <source>Source_X = %1</source>
        <translation>  炮点X = %1</translation>
    </message>
    <message>
        <source>Source_Y = %1</source>
        <translation>  炮点Y = %1</translation>
    </message>
    <message>
        <source>Error: trace no. %1, the FFID[ = %2 ] is  not correct.</source>
        <translation>错误：道号 %1，FFID[ = %2 ] 不正确。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the channel number[ = %3 ] is  not correct.</source>
        <translation>错误：FFID %1，道号 %2，通道号[ = %3 ] 不正确。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the offset[ = %3 ] is not correct.</source>
        <translation>错误：FFID %1，道号 %2，炮检距[ = %3 ] 不正确。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the group elevation[ = %3 ] is not correct.</source>
        <translation>错误：FFID %1，道号 %2，检波点高程[ = %3 ] 不正确。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the source elevation[ = %3 ] is not correct.</source>
        <translation>错误：FFID %1，道号 %2，炮点高程[ = %3 ] 不正确。</translation>
    </message>
    <message>
        <source>Warning: FFID %1, trace no. %2, the well depth[ = %3 ] maybe not correct.</source>
        <translation>警告：FFID %1，道号 %2，井深[ = %3 ] 可能不正确。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the well depth[ = %3 ] is not correct.</source>
        <translation>错误：FFID %1，道号 %2，井深[ = %3 ] 不正确。</translation>
    </message>
    <message>
        <source>Warning: FFID %1, trace no. %2, there are negative coordinates!</source>
        <translation>警告：FFID %1，道号 %2，存在负坐标！</translation>
    </message>
    <message>
        <source>Warning: FFID %1, trace no. %2, the coordinates may be wrong!</source>
        <translation>警告：FFID %1，道号 %2，坐标可能有误！</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the source line number or station number is not correct.</source>
        <translation>错误：FFID %1，道号 %2，炮线号或炮点桩号不正确。</translation>
    </message>
    <message>
        <source>   source line = %1</source>
        <translation>       炮线号 = %1</translation>
    </message>
    <message>
        <source>source station = %1</source>
        <translation>     炮点桩号 = %1</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the group line number or station number is not correct.</source>
        <translation>错误：FFID %1，道号 %2，检波线号或检波点桩号不正确。</translation>
    </message>
    <message>
        <source>    group line = %1</source>
        <translation>     检波线号 = %1</translation>
    </message>
    <message>
        <source> group station = %1</source>
        <translation>   检波点桩号 = %1</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the offset is not correct.</source>
        <translation>错误：FFID %1，道号 %2，炮检距不正确。</translation>
    </message>
    <message>
        <source>In the header = %1 m, calculated from coordinates = %2 m</source>
        <translation>道头中 = %1 米，由坐标计算 = %2 米</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the source elevation[ = %3 ] may be wrong.</source>
        <translation>错误：FFID %1，道号 %2，炮点高程[ = %3 ] 可能有误。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the well depth[ = %3 ] may be wrong.</source>
        <translation>错误：FFID %1，道号 %2，井深[ = %3 ] 可能有误。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the source x coordinate[ = %3 ] may be wrong.</source>
        <translation>错误：FFID %1，道号 %2，炮点 X 坐标[ = %3 ] 可能有误。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the source y coordinate[ = %3 ] may be wrong.</source>
        <translation>错误：FFID %1，道号 %2，炮点 Y 坐标[ = %3 ] 可能有误。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the source line number[ = %3 ] may be wrong.</source>
        <translation>错误：FFID %1，道号 %2，炮线号[ = %3 ] 可能有误。</translation>
    </message>
    <message>
        <source>Error: FFID %1, trace no. %2, the source station number[ = %3 ] may be wrong.</source>
        <translation>错误：FFID %1，道号 %2，炮点桩号[ = %3 ] 可能有误。</translation>
    </message>
</context>
</TS>
